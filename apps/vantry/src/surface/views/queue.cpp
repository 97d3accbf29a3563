#include <algorithm>

#include "model/derived.h"
#include "model/job_rules.h"
#include "model/wording.h"
#include "surface/vantry.h"
#include "surface/views/pages.h"
#include "surface/views/parts.h"

namespace vantry {

using namespace parts;
using printing::JobState;
using printing::PrintJob;
using toolkit::Column;
using toolkit::Row;
using toolkit::Sender;
using toolkit::WidgetBox;

namespace {

// The grid stops here; the rest of a long queue stays with the print system.
constexpr std::size_t kQueueCardLimit = 24;

// The first press asks; the second, on the same document, cancels it.
WidgetBox cancel_button(const Sender<AppMessage>& sender, const PrintJob& job,
                        const std::optional<std::string>& pending_cancel) {
  if (pending_cancel && *pending_cancel == job.id) {
    return message_button("vantry.job.cancel", "Confirm cancel", toolkit::Icon::kNone, sender,
                          CancelJob{job.id});
  }
  return message_button("vantry.job.cancel", "Cancel", toolkit::Icon::kNone, sender,
                        AskCancelJob{job.id});
}

WidgetBox action_row(const Sender<AppMessage>& sender, const PrintJob& job,
                     const std::optional<std::string>& pending_cancel) {
  auto row = std::make_unique<Row>();
  if (can_send_again(job.state))
    row->push(message_button("vantry.job.retry", "Try again", toolkit::Icon::kNone, sender,
                             RetryJob{job.id}));
  if (can_cancel(job.state)) row->push(cancel_button(sender, job, pending_cancel));
  return row;
}

WidgetBox document_card(const Sender<AppMessage>& sender, const PrintJob& job,
                        const std::optional<std::string>& pending_cancel) {
  const auto position = page_position(job);
  auto preview = page_preview("Queued document", position.current, position.total);

  auto details = std::make_unique<Column>();
  details->push(body_text(wording::queue_label(job.state)));
  details->push(secondary_text("Sent to " + printer_display_name(job.printer)));
  details->push(toolkit::gap(10));
  auto bar = std::make_unique<toolkit::ProgressBar>(progress_fraction(job));
  bar->accessible_label = "Document progress";
  details->push(std::move(bar));
  details->push(toolkit::gap(10));
  details->push(action_row(sender, job, pending_cancel));

  auto body = std::make_unique<Row>();
  body->push(std::move(preview));
  body->push(std::move(details));
  return toolkit::card::surface(document_title(job), std::move(body));
}

WidgetBox document_grid(const Sender<AppMessage>& sender, const std::vector<PrintJob>& documents,
                        const std::optional<std::string>& pending_cancel) {
  auto grid = std::make_unique<toolkit::CardGrid>();
  // Cards between 330 and 420 wide: two fit the narrow frame side by side.
  grid->columns = 2;
  const auto shown = std::min(documents.size(), kQueueCardLimit);
  for (std::size_t i = 0; i < shown; ++i)
    grid->push(document_card(sender, documents[i], pending_cancel));
  return grid;
}

}  // namespace

WidgetBox build_queue_page(const Vantry& root, const ServiceSnapshot& snapshot,
                           const std::optional<std::string>& pending_cancel,
                           const std::optional<Notice>& notice) {
  const auto& sender = root.sender;
  auto page = std::make_unique<Column>();
  page->push(page_header(sender, "Print queue", "Every document, in one place"));
  page->push(toolkit::gap(20));
  if (notice) {
    page->push(notice_banner(*notice, sender));
    page->push(toolkit::gap(14));
  }
  if (auto card = unavailable_card(snapshot, CaredKinds{.documents = true}, sender)) {
    page->push(std::move(card));
    page->push(toolkit::gap(14));
  }
  // The warning stays even when the document has since left the list: the
  // confirmation is still armed until a cancel is sent.
  if (pending_cancel) {
    page->push(std::make_unique<toolkit::Banner>(
        toolkit::BannerKind::kWarning, "Cancel this document?",
        "It will be removed from the printer. This cannot be undone.", toolkit::Theme::dark()));
    page->push(toolkit::gap(14));
  }
  if (!snapshot.documents || snapshot.documents->empty()) {
    page->push(toolkit::card::surface(
        "Nothing waiting",
        body_text("New documents will appear here as soon as an app sends them.")));
  } else {
    page->push(document_grid(sender, *snapshot.documents, pending_cancel));
  }
  return page_frame(std::move(page), kNarrowFrame);
}

}  // namespace vantry
