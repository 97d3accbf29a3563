#include <algorithm>

#include "model/derived.h"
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

// A long history stays readable: later documents are left off the page.
constexpr std::size_t kHistoryCardLimit = 50;

WidgetBox history_card(const Sender<AppMessage>& sender, const PrintJob& job) {
  // A finished document is shown on its last page, counted as the text
  // beside it counts.
  const std::uint32_t total =
      std::max<std::uint32_t>(wording::known_page_total(job).value_or(1), 1);
  auto preview = page_preview(wording::history_preview_title(job.state), total, total);

  auto details = std::make_unique<Column>();
  details->push(body_text(wording::history_label(job.state)));
  details->push(secondary_text(wording::page_count(job) + ", sent to " +
                               printer_display_name(job.printer) + ", " + job.submitted));
  details->push(toolkit::gap(12));
  details->push(message_button("vantry.history.repeat." + job.id, "Print again",
                               toolkit::Icon::kRefresh, sender, RetryJob{job.id}));

  auto body = std::make_unique<Row>();
  body->push(std::move(preview));
  body->push(std::move(details));
  return toolkit::card::surface(document_title(job), std::move(body));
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
  const auto shown = std::min(finished.size(), kHistoryCardLimit);
  for (std::size_t i = 0; i < shown; ++i) {
    auto sized = std::make_unique<Container>(history_card(sender, *finished[i]));
    sized->size = 840;
    page->push(std::move(sized));
    page->push(toolkit::gap(12));
  }
  return page_frame(std::move(page), kNarrowFrame);
}

}  // namespace vantry
