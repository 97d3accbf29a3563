// What the document asks of its user: recover pages an earlier run left,
// and what to do with unsaved pages when the window closes.

#include "surface/vantry.h"
#include "surface/views/parts.h"
#include "surface/views/scan_page.h"

namespace vantry {

using namespace parts;
using toolkit::Column;
using toolkit::Row;
using toolkit::WidgetBox;

namespace {

// Counts and noun agree: 1 gives "1 scanned page", and 0 or 3 give "0 scanned pages" and "3
// scanned pages".
std::string pages_phrase(std::size_t n) {
  return std::to_string(n) + (n == 1 ? " scanned page" : " scanned pages");
}

}  // namespace

WidgetBox build_recovery_card(const Vantry& root) {
  // Null when nothing is left to recover, which the dashboard takes as no card to show.
  if (root.unrecovered_ids.empty()) return nullptr;
  const std::size_t n = root.unrecovered_ids.size();
  auto column = std::make_unique<Column>();
  column->push(body_text("Vantry closed before " + pages_phrase(n) + " " +
                         (n == 1 ? "was" : "were") + " saved. They were kept on this computer."));
  column->push(toolkit::gap(10));
  auto row = std::make_unique<Row>();
  // While recovery runs, the Recover and Discard buttons are replaced by a line of text, so
  // neither can be pressed again until it ends.
  if (root.recovering) {
    row->push(body_text("Recovering scanned pages…"));
  } else {
    auto recover = message_button("vantry.scan.recover", "Recover " + pages_phrase(n),
                                  toolkit::Icon::kScanner, root.sender, RecoverPages{});
    recover->style = toolkit::ButtonStyle::Primary;
    row->push(std::move(recover));
    row->push(message_button("vantry.scan.discard-recovered", "Discard them", toolkit::Icon::kNone,
                             root.sender, DiscardRecoveredPages{}));
  }
  column->push(std::move(row));
  return toolkit::card::surface("Unsaved scanned pages", std::move(column));
}

WidgetBox build_quit_question(const Vantry& root, std::size_t unsaved, bool scanning) {
  auto page = std::make_unique<Column>();
  page->push(heading("Save your scanned pages?", 24));
  page->push(toolkit::gap(12));
  // With 0 unsaved pages the detail is "No page is saved yet."; with 3 pages during a scan it is
  // "3 scanned pages are not saved. A scan is still running."
  std::string detail =
      unsaved == 0 ? std::string("No page is saved yet.")
                   : pages_phrase(unsaved) + " " + (unsaved == 1 ? "is" : "are") + " not saved.";
  if (scanning) detail += " A scan is still running.";
  page->push(body_text(detail));
  page->push(toolkit::gap(6));
  page->push(body_text("Save them as a document, or discard them and close Vantry."));
  page->push(toolkit::gap(20));
  auto row = std::make_unique<Row>();
  // With no unsaved page there is nothing to save, so only "Discard and close" and "Keep working"
  // are offered.
  if (unsaved > 0) {
    auto save = message_button("vantry.quit.save", "Save document", toolkit::Icon::kNone,
                               root.sender, SaveDocument{});
    save->style = toolkit::ButtonStyle::Primary;
    row->push(std::move(save));
  }
  row->push(message_button("vantry.quit.discard", "Discard and close", toolkit::Icon::kNone,
                           root.sender, QuitDiscarding{}));
  row->push(message_button("vantry.quit.stay", "Keep working", toolkit::Icon::kNone, root.sender,
                           StayOpen{}));
  page->push(std::move(row));
  return page_frame(std::move(page), kNarrowFrame);
}

}  // namespace vantry
