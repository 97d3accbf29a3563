#include "scanning/page_order.h"

#include <algorithm>

namespace vantry::scanning {

std::optional<std::vector<std::size_t>> back_sides_order(std::size_t count) {
  if (count < 2 || count % 2 != 0) return std::nullopt;
  const std::size_t sheets = count / 2;
  std::vector<std::size_t> order;
  order.reserve(count);
  for (std::size_t sheet = 0; sheet < sheets; ++sheet) {
    order.push_back(sheet);              // its front, in the first pass
    order.push_back(count - 1 - sheet);  // its back, from the turned stack
  }
  return order;
}

std::vector<ScannedPage> without_blank_pages(std::vector<ScannedPage> pages) {
  std::erase_if(pages, [](const ScannedPage& page) { return page.looks_blank; });
  return pages;
}

}  // namespace vantry::scanning
