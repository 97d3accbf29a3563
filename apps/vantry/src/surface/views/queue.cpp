#include <algorithm>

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
using printing::JobState;
using printing::PrintJob;
using toolkit::Column;
using toolkit::Row;
using toolkit::Sender;
using toolkit::WidgetBox;

namespace {

// The grid stops here; the rest of a long queue stays with the print system.
constexpr std::size_t kQueueCardLimit = 24;

WidgetBox action_row(const Sender<AppMessage>& sender, const PrintJob& job) {
  auto row = std::make_unique<Row>();
  if (can_send_again(job.state))
    row->push(message_button("vantry.job.retry", "Try again", toolkit::Icon::kNone, sender,
                             RetryJob{job.id}));
  if (can_hold(job))
    row->push(
        message_button("vantry.job.hold", "Hold", toolkit::Icon::kNone, sender, HoldJob{job.id}));
  if (can_release(job))
    row->push(message_button("vantry.job.release", "Release", toolkit::Icon::kNone, sender,
                             ReleaseJob{job.id}));
  if (can_cancel(job.state))
    row->push(message_button("vantry.job.cancel", "Cancel", toolkit::Icon::kNone, sender,
                             AskCancelJob{job.id}));
  return row;
}

// One document: its state in words, where, when, how big and whose; a
// progress bar only while it is on its way; the cancel question in place.
WidgetBox document_card(const Sender<AppMessage>& sender, const ServiceSnapshot& snapshot,
                        const PrintJob& job, const std::optional<std::string>& pending_cancel) {
  auto details = std::make_unique<Column>();
  std::string state = wording::job_state_line(job, printer_of(snapshot, job));
  if (job.state == JobState::processing) {
    const auto position = page_position(job);
    if (job.page_total)
      state +=
          " — page " + std::to_string(position.current) + " of " + std::to_string(position.total);
  }
  details->push(body_text(std::move(state)));
  details->push(secondary_text(wording::job_facts(job)));
  if (is_active(job.state)) {
    details->push(toolkit::gap(8));
    auto bar = std::make_unique<toolkit::ProgressBar>(progress_fraction(job));
    bar->accessible_label = "Document progress";
    details->push(std::move(bar));
  }
  if (pending_cancel == job.id && can_cancel(job.state)) {
    details->push(toolkit::gap(10));
    details->push(cancel_question(sender, job));
    return toolkit::card::surface(document_title(job), std::move(details));
  }
  auto sized = std::make_unique<toolkit::Container>(std::move(details));
  sized->size = 300;
  auto body = std::make_unique<Row>();
  body->push(std::move(sized));
  body->push(action_row(sender, job));
  return toolkit::card::surface(document_title(job), std::move(body));
}

// Documents on their way first, then those that ended, each group under
// its heading.
void push_documents(Column& page, const Sender<AppMessage>& sender, const ServiceSnapshot& snapshot,
                    const std::optional<std::string>& pending_cancel) {
  const auto& documents = *snapshot.documents;
  const auto shown = std::min(documents.size(), kQueueCardLimit);
  bool active_heading = false;
  bool finished_heading = false;
  for (std::size_t i = 0; i < shown; ++i) {
    const auto& job = documents[i];
    bool& headed = is_active(job.state) ? active_heading : finished_heading;
    if (!headed) {
      headed = true;
      page.push(heading(is_active(job.state) ? "On their way" : "Finished", 17));
      page.push(toolkit::gap(8));
    }
    page.push(document_card(sender, snapshot, job, pending_cancel));
    page.push(toolkit::gap(8));
  }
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
  if (!snapshot.documents || snapshot.documents->empty()) {
    page->push(toolkit::card::surface(
        "Nothing waiting",
        body_text("New documents will appear here as soon as an app sends them.")));
  } else {
    push_documents(*page, sender, snapshot, pending_cancel);
  }
  return page_frame(std::move(page), kNarrowFrame);
}

}  // namespace vantry
