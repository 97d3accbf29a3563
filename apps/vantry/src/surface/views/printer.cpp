/*
 * Builds the page for one printer: a header, an optional notice banner, then four cards in a fixed
 * order: status, ink and toner, controls, and the printer's documents on their way. Each button
 * only sends an AppMessage through the root's sender, carrying the printer's name or a job id, so
 * nothing here changes the printer itself. The two build_printer_page overloads differ only in
 * where the snapshot comes from. The first takes root.snapshot, or an empty static snapshot when
 * there is none, so the documents card then reads as nothing waiting.
 */
#include "model/derived.h"
#include "model/glance.h"
#include "model/job_rules.h"
#include "model/job_wording.h"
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

// A printer page is about the printer: a few documents, and the way to all.
constexpr std::size_t kPrinterDocumentLimit = 5;

// The status heading is always shown; the condition line appears only when condition_line yields
// one, and the contact line only when the printer has not responded.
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
  // A printer with no supply report and one with an empty report get the same sentence.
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
    // The gap follows every supply, the last one included.
    meters->push(toolkit::gap(10));
  }
  return toolkit::card::surface("Ink and toner", std::move(meters));
}

WidgetBox controls_card(const Sender<AppMessage>& sender, const PrinterQueue& printer) {
  // The one flag sets both the button's label and the message it sends, so "Resume printer" and
  // "Pause printer" always match the value carried in SetPrinterEnabled.
  const bool resume = offers_resume(printer);
  auto row = std::make_unique<Row>();
  auto toggle =
      message_button("vantry.device.enabled", resume ? "Resume printer" : "Pause printer",
                     toolkit::Icon::kNone, sender, SetPrinterEnabled{printer.name, resume});
  toggle->style = toolkit::ButtonStyle::Primary;
  row->push(std::move(toggle));
  // Make preferred is offered only when this printer is not already the default.
  if (!printer.is_default) {
    row->push(message_button("vantry.device.default", "Make preferred", toolkit::Icon::kNone,
                             sender, MakePreferred{printer.name}));
  }
  row->push(message_button("vantry.device.test-page", "Print a test page", toolkit::Icon::kNone,
                           sender, PrintTestPage{printer.name}));
  row->push(message_button("vantry.device.queue", "View print queue", toolkit::Icon::kNone, sender,
                           ShowQueue{}));
  row->push(message_button("vantry.device.diagnostics", "Check printer", toolkit::Icon::kNone,
                           sender, ShowDiagnostics{}));
  return toolkit::card::surface("Printer controls", std::move(row));
}

// One waiting or printing document of this printer: its state, and holding
// or releasing it where that can be done.
WidgetBox document_row(const Sender<AppMessage>& sender, const printing::PrintJob& job,
                       const PrinterQueue& printer) {
  auto facts = std::make_unique<Column>();
  facts->push(body_text(document_title(job)));
  facts->push(secondary_text(wording::job_state_line(job, &printer)));
  auto sized = std::make_unique<toolkit::Container>(std::move(facts));
  // The fixed 300 px width for the title and state keeps the Hold and Release buttons lined up
  // from one row to the next.
  sized->size = 300;
  auto row = std::make_unique<Row>();
  row->push(std::move(sized));
  // Hold and Release are checked separately, so a row may show either button, both, or neither.
  if (can_hold(job)) {
    row->push(
        message_button("vantry.job.hold", "Hold", toolkit::Icon::kNone, sender, HoldJob{job.id}));
  }
  if (can_release(job)) {
    row->push(message_button("vantry.job.release", "Release", toolkit::Icon::kNone, sender,
                             ReleaseJob{job.id}));
  }
  return row;
}

// The printer's documents on their way, the first few; the queue has all.
WidgetBox documents_card(const Sender<AppMessage>& sender, const ServiceSnapshot& snapshot,
                         const PrinterQueue& printer) {
  auto column = std::make_unique<Column>();
  // waiting counts every active job of this printer, while shown stops at the limit; with 8 such
  // jobs, 5 rows are built and the card adds "And 3 more in the print queue."
  std::size_t shown = 0;
  std::size_t waiting = 0;
  if (snapshot.documents) {
    for (const auto& job : *snapshot.documents) {
      // Jobs belong to this printer only by an exact name match, and only active states are
      // listed.
      if (job.printer != printer.name || !is_active(job.state)) continue;
      ++waiting;
      // Past the limit the loop keeps going just to finish the count.
      if (shown == kPrinterDocumentLimit) continue;
      // The gap goes only between rows: the post-increment leaves the first row without one.
      if (shown++ > 0) column->push(toolkit::gap(10));
      column->push(document_row(sender, job, printer));
    }
  }
  // A snapshot with no document list also gives zero here, so it reads as nothing waiting.
  if (waiting == 0) {
    column->push(body_text("Nothing is waiting for this printer."));
  } else if (waiting > shown) {
    column->push(toolkit::gap(10));
    column->push(
        secondary_text("And " + std::to_string(waiting - shown) + " more in the print queue."));
  }
  return toolkit::card::surface("Documents", std::move(column));
}

}  // namespace

WidgetBox build_printer_page(const Vantry& root, const PrinterQueue& printer,
                             const std::optional<Notice>& notice) {
  // The empty snapshot is built once and then shared by every call made without a root snapshot.
  static const ServiceSnapshot kNothingListed{};
  return build_printer_page(root, root.snapshot ? *root.snapshot : kNothingListed, printer, notice);
}

WidgetBox build_printer_page(const Vantry& root, const ServiceSnapshot& snapshot,
                             const PrinterQueue& printer, const std::optional<Notice>& notice) {
  const auto& sender = root.sender;
  auto page = std::make_unique<Column>();
  page->push(
      page_header(sender, printer_display_name(printer.name), "Status, supplies, and controls"));
  page->push(toolkit::gap(20));
  if (notice) {
    page->push(notice_banner(*notice, sender));
    page->push(toolkit::gap(14));
  }
  page->push(status_card(printer));
  page->push(toolkit::gap(16));
  page->push(supplies_card(printer));
  page->push(toolkit::gap(16));
  page->push(controls_card(sender, printer));
  page->push(toolkit::gap(16));
  page->push(documents_card(sender, snapshot, printer));
  return page_frame(std::move(page), kNarrowFrame);
}

}  // namespace vantry
