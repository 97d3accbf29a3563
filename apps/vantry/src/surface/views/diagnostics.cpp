#include "surface/vantry.h"
#include "surface/views/pages.h"
#include "surface/views/parts.h"

namespace vantry {

toolkit::WidgetBox build_diagnostics_page(const Vantry& root, const ServiceSnapshot&) {
  auto page = std::make_unique<toolkit::Column>();
  page->push(parts::page_header(root.sender, "Diagnostics", ""));
  return parts::page_frame(std::move(page), parts::kNarrowFrame);
}

}  // namespace vantry
