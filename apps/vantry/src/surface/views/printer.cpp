#include "model/derived.h"
#include "model/glance.h"
#include "model/job_rules.h"
#include "model/wording.h"
#include "surface/vantry.h"
#include "surface/views/pages.h"
#include "surface/views/parts.h"

namespace vantry {

using namespace parts;
using printing::PrinterQueue;
using toolkit::Column;
using toolkit::Row;
using toolkit::Sender;
using toolkit::WidgetBox;

namespace {

WidgetBox status_card(const PrinterQueue& printer) {
  auto facts = std::make_unique<Column>();
  facts->push(heading(wording::printer_status(printer), 21));
  if (auto condition = condition_line(printer)) facts->push(body_text(*condition));
  if (!printer.responded) facts->push(secondary_text(wording::contact_line(false)));
  facts->push(secondary_text(wording::preferred_line(printer.is_default)));

  auto row = std::make_unique<Row>();
  row->push(status_icon(printer, 52));
  row->push(std::move(facts));
  return std::make_unique<toolkit::Card>(std::move(row));
}

WidgetBox supplies_card(const PrinterQueue& printer) {
  if (!printer.supplies || printer.supplies->empty()) {
    return toolkit::card::surface("Ink and toner",
                                  body_text("This printer does not report supply levels."));
  }
  auto meters = std::make_unique<Column>();
  for (const auto& supply : *printer.supplies) {
    // A supply without a level still belongs to the printer, but an unknown
    // level is not an empty one: it gets words, not a bar.
    if (supply.level) {
      meters->push(supply_meter(supply.name, *supply.level, supply.colour));
    } else {
      meters->push(body_text(wording::unknown_level_caption(supply.name)));
    }
    meters->push(toolkit::gap(10));
  }
  return toolkit::card::surface("Ink and toner", std::move(meters));
}

WidgetBox controls_card(const Sender<AppMessage>& sender, const PrinterQueue& printer) {
  const bool resume = offers_resume(printer);
  auto row = std::make_unique<Row>();
  auto toggle =
      message_button("vantry.device.enabled", resume ? "Resume printer" : "Pause printer",
                     toolkit::Icon::kNone, sender, SetPrinterEnabled{printer.name, resume});
  toggle->style = toolkit::ButtonStyle::Primary;
  row->push(std::move(toggle));
  if (!printer.is_default) {
    row->push(message_button("vantry.device.default", "Make preferred", toolkit::Icon::kNone,
                             sender, MakePreferred{printer.name}));
  }
  row->push(message_button("vantry.device.queue", "View print queue", toolkit::Icon::kNone, sender,
                           ShowQueue{}));
  row->push(message_button("vantry.device.diagnostics", "Check printer", toolkit::Icon::kNone,
                           sender, ShowDiagnostics{}));
  return toolkit::card::surface("Printer controls", std::move(row));
}

}  // namespace

WidgetBox build_printer_page(const Vantry& root, const PrinterQueue& printer,
                             const std::optional<Notice>& notice) {
  const auto& sender = root.sender;
  auto page = std::make_unique<Column>();
  page->push(
      page_header(sender, printer_display_name(printer.name), "Status, supplies, and controls"));
  page->push(toolkit::gap(20));
  if (notice) {
    page->push(notice_banner(*notice));
    page->push(toolkit::gap(14));
  }
  page->push(status_card(printer));
  page->push(toolkit::gap(16));
  page->push(supplies_card(printer));
  page->push(toolkit::gap(16));
  page->push(controls_card(sender, printer));
  return page_frame(std::move(page), kNarrowFrame);
}

}  // namespace vantry
