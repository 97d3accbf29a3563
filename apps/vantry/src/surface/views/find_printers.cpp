#include "surface/vantry.h"
#include "surface/views/pages.h"
#include "surface/views/parts.h"

namespace vantry {

toolkit::WidgetBox build_find_printers_page(const Vantry& root, const DiscoveryView&) {
  auto page = std::make_unique<toolkit::Column>();
  page->push(parts::page_header(root.sender, "Find printers", ""));
  return parts::page_frame(std::move(page), parts::kWideFrame);
}

}  // namespace vantry
