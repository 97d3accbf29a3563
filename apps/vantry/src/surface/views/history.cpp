#include <algorithm>

#include "model/derived.h"
#include "model/refresh.h"
#include "model/wording.h"
#include "surface/vantry.h"
#include "surface/views/pages.h"
#include "surface/views/parts.h"

namespace vantry {

using namespace parts;
using printing::PrintJob;
using toolkit::Column;
using toolkit::Container;
using toolkit::Row;
using toolkit::Sender;
using toolkit::WidgetBox;

namespace {

// A finished document in a row: how it ended, how many pages, where and
// when; "Print again" beside.
WidgetBox history_row(const Sender<AppMessage>& sender, const PrintJob& job) {
  auto line = std::make_unique<Row>();
  line->push(body_text(wording::history_label(job.state)));
  line->push(secondary_text(wording::page_count(job) + ", sent to " +
                            printer_display_name(job.printer) + ", " + job.submitted));
  return list_row(document_title(job), std::move(line),
                  message_button("vantry.history.repeat." + job.id, "Print again",
                                 toolkit::Icon::kRefresh, sender, RetryJob{job.id}));
}

}  // namespace

WidgetBox build_history_page(const Vantry& root, const ServiceSnapshot& snapshot,
                             const std::optional<Notice>& notice) {
  const auto& sender = root.sender;
  auto page = std::make_unique<Column>();
  page->push(page_header(sender, "Print history", "Documents retained by your print service"));
  page->push(toolkit::gap(20));
  // "Print again" answers here.
  if (notice) {
    page->push(notice_banner(*notice));
    page->push(toolkit::gap(14));
  }
  if (auto card = unavailable_card(snapshot, CaredKinds{.documents = true}, sender)) {
    page->push(std::move(card));
    page->push(toolkit::gap(14));
  }
  const auto finished = finished_documents(snapshot);
  if (finished.empty()) {
    page->push(toolkit::card::surface(
        "No completed documents yet",
        body_text("After a document finishes or is canceled, its status will appear here.")));
  }
  // A long history stays readable: later documents are left off the page
  // (and are not read from the print system either).
  // The window builds the rows it shows.
  const auto shown = std::min(finished.size(), kHistoryListed);
  if (shown > 0) {
    auto rows = std::make_unique<toolkit::List>();
    for (std::size_t i = 0; i < shown; ++i) rows->push(history_row(sender, *finished[i]));
    page->push(std::move(rows));
    page->push(toolkit::gap(6));
  }
  return page_frame(std::move(page), kNarrowFrame);
}

}  // namespace vantry
