#include "surface/views/dashboard.h"

#include <algorithm>

#include "model/derived.h"
#include "model/wording.h"
#include "surface/vantry.h"
#include "surface/views/parts.h"
#include "surface/views/scan_page.h"

namespace vantry {

using namespace parts;
using printing::PrinterQueue;
using printing::PrintJob;
using toolkit::Column;
using toolkit::Container;
using toolkit::Row;
using toolkit::Sender;
using toolkit::WidgetBox;

namespace {

WidgetBox header(const Sender<AppMessage>& sender, const ServiceSnapshot& snapshot) {
  auto names = std::make_unique<Column>();
  names->push(heading("Vantry", 28));
  names->push(secondary_text(wording::summary_line(snapshot)));

  auto actions = std::make_unique<Row>();
  actions->push(
      message_button("vantry.add", "Add printer", toolkit::Icon::kAdd, sender, FindPrinters{}));
  auto print = message_button("vantry.print", "Print a document", toolkit::Icon::kPrinter, sender,
                              ChooseDocument{});
  print->style = toolkit::ButtonStyle::Primary;
  actions->push(std::move(print));

  auto column = std::make_unique<Column>();
  column->push(std::move(names));
  column->push(toolkit::gap(14));
  column->push(std::move(actions));
  return column;
}

WidgetBox current_document_card(const Sender<AppMessage>& sender, const PrintJob& job) {
  const auto position = page_position(job);
  auto preview = page_preview("Current document", position.current, position.total);

  auto details = std::make_unique<Column>();
  details->push(heading(document_title(job), 17));
  details->push(secondary_text("Sent to " + printer_display_name(job.printer)));
  details->push(toolkit::gap(12));
  auto bar = std::make_unique<toolkit::ProgressBar>(progress_fraction(job));
  bar->accessible_label = "Current document progress";
  details->push(std::move(bar));
  auto sized = std::make_unique<Container>(std::move(details));
  sized->size = 260;

  auto body = std::make_unique<Row>();
  body->push(std::move(preview));
  body->push(std::move(sized));

  auto actions = std::make_unique<Column>();
  actions->push(
      message_button("vantry.queue", "Open queue", toolkit::Icon::kNone, sender, ShowQueue{}));
  actions->push(toolkit::gap(10));
  actions->push(message_button("vantry.job.cancel", "Cancel", toolkit::Icon::kNone, sender,
                               AskCancelJob{job.id}));
  return section_card(wording::dashboard_label(job.state), std::move(body), std::move(actions));
}

WidgetBox supply_line(const PrinterQueue& printer) {
  if (auto lowest = lowest_supply_level(printer)) return supply_meter("Lowest supply", *lowest);
  return secondary_text("Supply levels unavailable");
}

WidgetBox printer_card(const Sender<AppMessage>& sender, const PrinterQueue& printer) {
  auto facts = std::make_unique<Column>();
  facts->push(body_text(wording::printer_status(printer)));
  // Supply levels and state from a printer that did not answer are old news.
  if (!printer.responded) facts->push(secondary_text(wording::contact_line(false)));
  facts->push(toolkit::gap(10));
  facts->push(supply_line(printer));
  facts->push(toolkit::gap(8));
  facts->push(secondary_text(wording::preferred_line(printer.is_default)));

  auto row = std::make_unique<Row>();
  row->push(std::make_unique<toolkit::IconWidget>(toolkit::Icon::kPrinter, 34));
  row->push(std::move(facts));

  auto column = std::make_unique<Column>();
  column->push(heading(printer_display_name(printer.name), 18));
  column->push(toolkit::gap(14));
  column->push(std::move(row));
  column->push(toolkit::gap(16));
  column->push(message_button("vantry.device.open." + printer.name, "Open", toolkit::Icon::kOpen,
                              sender, ShowPrinter{printer.name}));
  return std::make_unique<toolkit::Card>(std::move(column));
}

void push_printers(Column& page, const Sender<AppMessage>& sender,
                   const std::vector<PrinterQueue>& printers) {
  auto title = std::make_unique<Column>();
  title->push(heading("Your printers", 19));
  title->push(toolkit::gap(8));
  title->push(
      message_button("vantry.refresh", "Refresh", toolkit::Icon::kRefresh, sender, Refresh{}));
  page.push(std::move(title));
  page.push(toolkit::gap(10));
  if (printers.empty()) {
    page.push(toolkit::card::surface(
        "No printers added",
        body_text("You can still scan documents below. Add a printer whenever you need one."),
        message_button("vantry.discover.empty", "Find a printer", toolkit::Icon::kSearch, sender,
                       FindPrinters{})));
    return;
  }
  auto cards = std::make_unique<Column>();
  for (const auto& printer : printers) {
    cards->push(printer_card(sender, printer));
    cards->push(toolkit::gap(14));
  }
  page.push(std::move(cards));
}

WidgetBox scan_card(const Sender<AppMessage>& sender, const printing::ScannerDevice& scanner) {
  auto body = std::make_unique<Row>();
  body->push(std::make_unique<toolkit::IconWidget>(toolkit::Icon::kScanner, 30));
  body->push(body_text(scanner.name + " is ready"));
  return section_card("Scan a document", std::move(body),
                      message_button("vantry.scan.open", "Start scanning", toolkit::Icon::kScanner,
                                     sender, OpenScan{}));
}

WidgetBox help_cards(const Sender<AppMessage>& sender, const ServiceSnapshot& snapshot) {
  auto column = std::make_unique<Column>();
  if (snapshot.documents) {
    const bool any_completed =
        std::any_of(snapshot.documents->begin(), snapshot.documents->end(),
                    [](const PrintJob& job) { return job.state == printing::JobState::completed; });
    auto recent = section_card(
        "Recent documents",
        body_text(any_completed ? "Review what printed and quickly print a retained job again."
                                : "Completed documents will appear here."),
        message_button("vantry.history.open", "See all", toolkit::Icon::kHistory, sender,
                       ShowHistory{}));
    column->push(std::make_unique<Container>(std::move(recent)));
    column->push(toolkit::gap(14));
  }
  auto help = section_card(
      "Device help",
      body_text("Plain-language checks for connections, paper, supplies, and scanners."),
      message_button("vantry.diagnostics.open", "Check devices", toolkit::Icon::kHelp, sender,
                     ShowDiagnostics{}));
  column->push(std::make_unique<Container>(std::move(help)));
  return column;
}

}  // namespace

WidgetBox build_dashboard(const Vantry& root, const ServiceSnapshot& snapshot,
                          const std::optional<Notice>& notice) {
  const auto& sender = root.sender;
  auto page = std::make_unique<Column>();
  page->push(header(sender, snapshot));
  page->push(toolkit::gap(20));
  if (notice) {
    page->push(notice_banner(*notice, sender));
    page->push(toolkit::gap(14));
  }
  if (auto card = build_recovery_card(root)) {
    page->push(std::move(card));
    page->push(toolkit::gap(14));
  }
  if (auto card = unavailable_card(snapshot, kAllKinds, sender)) {
    page->push(std::move(card));
    page->push(toolkit::gap(14));
  }
  if (const auto active = active_documents(snapshot); !active.empty()) {
    page->push(current_document_card(sender, *active.front()));
    page->push(toolkit::gap(28));
  }
  if (snapshot.printers) push_printers(*page, sender, *snapshot.printers);
  if (snapshot.scanners && !snapshot.scanners->empty()) {
    page->push(toolkit::gap(18));
    page->push(scan_card(sender, snapshot.scanners->front()));
  }
  page->push(toolkit::gap(18));
  page->push(help_cards(sender, snapshot));
  return page_frame(std::move(page), kWideFrame);
}

}  // namespace vantry
