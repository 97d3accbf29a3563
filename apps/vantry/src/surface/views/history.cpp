#include "surface/vantry.h"
#include "surface/views/pages.h"
#include "surface/views/parts.h"

namespace vantry {

toolkit::WidgetBox build_history_page(const Vantry& root, const ServiceSnapshot&) {
  auto page = std::make_unique<toolkit::Column>();
  page->push(parts::page_header(root.sender, "Print history", ""));
  return parts::page_frame(std::move(page), parts::kNarrowFrame);
}

}  // namespace vantry
