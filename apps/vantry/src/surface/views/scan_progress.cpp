/*
 * Builds the card shown while a scan runs. It holds a line naming the page under way, or saying
 * the scan is being cancelled, a progress bar, and a Cancel scan button that is offered until
 * cancelling starts. It reads the root's pages, cancelling flag and scan progress without changing
 * them.
 */
#include "surface/vantry.h"
#include "surface/views/parts.h"
#include "surface/views/scan_page.h"

namespace vantry {

using namespace parts;

WidgetBox build_scan_progress(const Vantry& root) {
  auto column = std::make_unique<toolkit::Column>();
  // The page being scanned is one past those already held, so with 3 pages the line reads
  // "Scanning page 4…".
  const std::size_t number = root.pages.size() + 1;
  const std::string line = root.cancelling_scan ? std::string("Cancelling scan…")
                                                : "Scanning page " + std::to_string(number) + "…";
  column->push(body_text(line));
  column->push(toolkit::gap(8));
  std::unique_ptr<toolkit::ProgressBar> bar;
  const auto& progress = root.scan_progress;
  // read is clamped to expected, so 1500 read of 1000 expected gives a full bar; with no progress
  // or an expected size of 0, the bar is indeterminate and no division by zero happens.
  if (progress && progress->expected > 0) {
    const double fraction = static_cast<double>(std::min(progress->read, progress->expected)) /
                            static_cast<double>(progress->expected);
    bar = std::make_unique<toolkit::ProgressBar>(fraction);
  } else {
    bar = toolkit::ProgressBar::indeterminate();
  }
  // Screen readers get the same words as the line above the bar.
  bar->accessible_label = line;
  column->push(std::move(bar));
  // The button disappears once cancelling has started, so CancelScan is not sent twice from here.
  if (!root.cancelling_scan) {
    column->push(toolkit::gap(10));
    column->push(message_button("vantry.scan.stop", "Cancel scan", toolkit::Icon::kNone,
                                root.sender, CancelScan{}));
  }
  return toolkit::card::surface("Scanning", std::move(column));
}

}  // namespace vantry
