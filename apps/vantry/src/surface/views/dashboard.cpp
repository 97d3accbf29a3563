#include "surface/views/dashboard.h"

#include <algorithm>

#include "model/derived.h"
#include "model/glance.h"
#include "model/job_wording.h"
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

// Rows a dashboard builds at first on a large print server: a screenful
// and a half, so that its first frame stays quick.
constexpr std::size_t kFirstPrinters = 12;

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

// The document on its way first, in one row: what it is, where it went,
// which page; its progress and what can be done with it beside.
WidgetBox current_document_card(const Sender<AppMessage>& sender, const ServiceSnapshot& snapshot,
                                const PrintJob& job,
                                const std::optional<std::string>& pending_cancel) {
  const auto position = page_position(job);
  auto line = std::make_unique<Row>();
  line->push(body_text(document_title(job)));
  line->push(secondary_text("Sent to " + printer_display_name(job.printer)));
  line->push(secondary_text("Page " + std::to_string(position.current) + " of " +
                            std::to_string(position.total)));
  // Why it waits, when the printer is the reason.
  if (const auto why = wording::job_state_line(job, printer_of(snapshot, job));
      why != wording::dashboard_label(job.state) && why != "Printing") {
    line->push(body_text(why));
  }

  auto open =
      message_button("vantry.queue", "Open queue", toolkit::Icon::kNone, sender, ShowQueue{});
  if (pending_cancel == job.id) {
    auto column = std::make_unique<Column>();
    column->push(std::move(line));
    column->push(toolkit::gap(10));
    column->push(cancel_question(sender, job));
    return list_row(wording::dashboard_label(job.state), std::move(column), std::move(open));
  }
  // The bar goes under the words, so that the buttons beside them fit a
  // narrow window; a document that waits has no progress to show.
  auto body = std::make_unique<Column>();
  body->push(std::move(line));
  if (is_printing(job.state)) {
    auto bar = std::make_unique<toolkit::ProgressBar>(progress_fraction(job));
    bar->accessible_label = "Current document progress";
    body->push(toolkit::gap(4));
    body->push(std::move(bar));
  }
  auto actions = std::make_unique<Row>();
  actions->push(std::move(open));
  actions->push(message_button("vantry.job.cancel", "Cancel", toolkit::Icon::kNone, sender,
                               AskCancelJob{job.id}));
  return list_row(wording::dashboard_label(job.state), std::move(body), std::move(actions));
}

WidgetBox supply_line(const PrinterQueue& printer) {
  if (auto lowest = lowest_supply_level(printer)) {
    return supply_meter("Lowest supply", *lowest, std::nullopt, MeterSize::kSmall);
  }
  return secondary_text("Supply levels unavailable");
}

// One printer in a row of two lines: its name, and its state with the
// condition that matters most (and whether it is the preferred one); the
// lowest supply beside. A printer that did not answer says why its details
// may be old on a third line. The blocks stack in a narrow window.
WidgetBox printer_card(const Sender<AppMessage>& sender, const PrinterQueue& printer) {
  auto lines = std::make_unique<Column>();
  lines->push(heading(printer_display_name(printer.name), 16));
  std::string status = wording::printer_status(printer);
  if (auto condition = condition_line(printer)) status += " · " + *condition;
  if (printer.is_default) status += " · " + wording::preferred_line(true);
  lines->push(body_text(std::move(status)));
  // Supply levels and state from a printer that did not answer are old news.
  if (!printer.responded) lines->push(secondary_text(wording::contact_line(false)));
  auto named = std::make_unique<Row>();
  named->push(status_icon(printer, 28));
  named->push(std::move(lines));
  auto named_box = std::make_unique<Container>(std::move(named));
  named_box->size = 320;

  auto supplies = std::make_unique<Container>(supply_line(printer));
  supplies->size = 220;

  auto row = std::make_unique<Row>();
  row->push(std::move(named_box));
  row->push(std::move(supplies));
  row->push(std::make_unique<Container>(message_button("vantry.device.open." + printer.name, "Open",
                                                       toolkit::Icon::kOpen, sender,
                                                       ShowPrinter{printer.name})));
  auto card = std::make_unique<toolkit::Card>(std::move(row));
  card->compact = true;
  return card;
}

// The printers a dashboard row is built for: all of them, or on a large
// server the first kFirstPrinters, those needing someone before the rest.
std::vector<const PrinterQueue*> listed_printers(const std::vector<PrinterQueue>& printers,
                                                 bool all) {
  std::vector<const PrinterQueue*> listed;
  for (const auto& printer : printers) listed.push_back(&printer);
  if (all || listed.size() <= kFirstPrinters) return listed;
  std::stable_partition(listed.begin(), listed.end(), [](const PrinterQueue* printer) {
    return needs_user(printer_health(*printer));
  });
  listed.resize(kFirstPrinters);
  return listed;
}

void push_printers(Column& page, const Sender<AppMessage>& sender,
                   const std::vector<PrinterQueue>& printers, bool all) {
  // The heading and Refresh share a line: the room is the printers'.
  auto title = std::make_unique<Row>();
  title->push(heading("Your printers", 19));
  title->push(
      message_button("vantry.refresh", "Refresh", toolkit::Icon::kRefresh, sender, Refresh{}));
  page.push(std::move(title));
  page.push(toolkit::gap(8));
  if (printers.empty()) {
    page.push(toolkit::card::surface(
        "No printers added",
        body_text("You can still scan documents below. Add a printer whenever you need one."),
        message_button("vantry.discover.empty", "Find a printer", toolkit::Icon::kSearch, sender,
                       FindPrinters{})));
    return;
  }
  // A site's server lists hundreds: the window builds the rows it shows.
  auto cards = std::make_unique<toolkit::List>();
  const auto listed = listed_printers(printers, all);
  for (const auto* printer : listed) cards->push(printer_card(sender, *printer));
  page.push(std::move(cards));
  page.push(toolkit::gap(6));
  if (listed.size() < printers.size()) {
    auto more = std::make_unique<Row>();
    const std::size_t rest = printers.size() - listed.size();
    more->push(
        secondary_text(rest == 1 ? "1 more printer" : std::to_string(rest) + " more printers"));
    more->push(message_button("vantry.printers.all", "Show all printers", toolkit::Icon::kNone,
                              sender, ShowAllPrinters{}));
    page.push(std::move(more));
  }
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
  return build_dashboard(root, snapshot, notice, root.pending_cancel);
}

WidgetBox build_dashboard(const Vantry& root, const ServiceSnapshot& snapshot,
                          const std::optional<Notice>& notice,
                          const std::optional<std::string>& pending_cancel) {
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
    page->push(current_document_card(sender, snapshot, *active.front(), pending_cancel));
    page->push(toolkit::gap(16));
  }
  if (snapshot.printers) push_printers(*page, sender, *snapshot.printers, root.all_printers);
  if (snapshot.scanners && !snapshot.scanners->empty()) {
    page->push(toolkit::gap(18));
    page->push(scan_card(sender, snapshot.scanners->front()));
  }
  page->push(toolkit::gap(18));
  page->push(help_cards(sender, snapshot));
  return page_frame(std::move(page), kWideFrame);
}

}  // namespace vantry
