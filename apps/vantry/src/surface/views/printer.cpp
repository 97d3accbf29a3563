#include "model/derived.h"
#include "surface/vantry.h"
#include "surface/views/pages.h"
#include "surface/views/parts.h"

namespace vantry {

toolkit::WidgetBox build_printer_page(const Vantry& root, const printing::PrinterQueue& printer) {
  auto page = std::make_unique<toolkit::Column>();
  page->push(parts::page_header(root.sender, printer_display_name(printer.name), "Status, supplies, and controls"));
  return parts::page_frame(std::move(page), parts::kNarrowFrame);
}

}  // namespace vantry
