#include <algorithm>
#include <functional>

#include "model/derived.h"
#include "model/glance.h"
#include "model/job_rules.h"
#include "model/job_wording.h"
#include "model/refresh.h"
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

// Wide enough for the longest state words on one line ("Held — until you
// release it"), narrow enough that a stacked row fits a 480 px window
// beside two buttons.
constexpr int kStateWidth = 200;
// The least room for the facts beside the words; below it they go under
// them, so that rows with and without buttons look alike.
constexpr int kFactsLeast = 240;
constexpr int kFactsWidest = 4000;
// About the length of a row's state and facts at full width.
constexpr int kBarWidth = 520;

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

// One document in a row: its title, then its state in words beside where,
// when, how big and whose; a progress bar only while it is on its way; the
// cancel question in place.
WidgetBox document_row(const Sender<AppMessage>& sender, const ServiceSnapshot& snapshot,
                       const PrintJob& job, const std::optional<std::string>& pending_cancel) {
  std::string state = wording::job_state_line(job, printer_of(snapshot, job));
  if (job.state == JobState::processing && job.page_total) {
    const auto position = page_position(job);
    state +=
        " — page " + std::to_string(position.current) + " of " + std::to_string(position.total);
  }
  // The state words in a column of their own, the facts beside them taking
  // the rest of the row; where the two do not fit side by side (a narrow
  // window) the facts go under the words instead of wrapping word by word.
  auto words = std::make_unique<toolkit::Container>(body_text(std::move(state)));
  words->size = kStateWidth;
  auto facts = std::make_unique<toolkit::Container>(secondary_text(wording::job_facts(job)));
  facts->size = kFactsLeast;
  facts->max_width = kFactsWidest;
  auto line = std::make_unique<Row>();
  line->push(std::move(words));
  line->push(std::move(facts));
  if (pending_cancel == job.id && can_cancel(job.state)) {
    auto details = std::make_unique<Column>();
    details->push(std::move(line));
    details->push(toolkit::gap(10));
    details->push(cancel_question(sender, job));
    return list_row(document_title(job), std::move(details), nullptr);
  }
  // A waiting, held or stopped document has no progress to show: an empty
  // bar would say it is under way.
  if (!is_printing(job.state))
    return list_row(document_title(job), std::move(line), action_row(sender, job));
  // The bar goes under the words, so that the buttons beside them stay a row
  // that can wrap in a narrow window.
  // Every bar has the same length where the window is wide enough, whatever
  // buttons its row has beside it.
  auto bar = std::make_unique<toolkit::ProgressBar>(progress_fraction(job));
  bar->accessible_label = "Document progress";
  auto sized = std::make_unique<toolkit::Container>(std::move(bar));
  sized->size = kBarWidth;
  auto bar_line = std::make_unique<Row>();
  bar_line->push(std::move(sized));
  bar_line->push(std::make_unique<toolkit::Spacer>());
  auto with_bar = std::make_unique<Column>();
  with_bar->push(std::move(line));
  with_bar->push(toolkit::gap(6));
  with_bar->push(std::move(bar_line));
  return list_row(document_title(job), std::move(with_bar), action_row(sender, job));
}

void push_group(Column& page, const char* title, const std::vector<const PrintJob*>& jobs,
                std::size_t limit, const std::function<WidgetBox(const PrintJob&)>& row) {
  if (jobs.empty()) return;
  page.push(heading(title, 17));
  page.push(toolkit::gap(8));
  // A busy server keeps many documents waiting: the window builds the rows
  // it shows.
  auto rows = std::make_unique<toolkit::List>();
  for (std::size_t i = 0; i < std::min(jobs.size(), limit); ++i) rows->push(row(*jobs[i]));
  page.push(std::move(rows));
  page.push(toolkit::gap(6));
}

std::string more_waiting(std::size_t count) {
  return count == 1 ? "1 more document is waiting"
                    : std::to_string(count) + " more documents are waiting";
}

// Documents on their way first, then those that ended, each group under
// its heading. A long queue lists its first documents and counts the rest,
// which stay with the print system.
void push_documents(Column& page, const Sender<AppMessage>& sender, const ServiceSnapshot& snapshot,
                    const std::optional<std::string>& pending_cancel) {
  std::vector<const PrintJob*> active;
  std::vector<const PrintJob*> ended;
  for (const auto& job : *snapshot.documents)
    (is_active(job.state) ? active : ended).push_back(&job);
  const auto row = [&](const PrintJob& job) {
    return document_row(sender, snapshot, job, pending_cancel);
  };
  push_group(page, "On their way", active, kActiveListed, row);
  const std::size_t beyond = snapshot.unlisted_active +
                             (active.size() > kActiveListed ? active.size() - kActiveListed : 0);
  if (beyond > 0) {
    page.push(secondary_text(more_waiting(beyond)));
    page.push(toolkit::gap(14));
  }
  push_group(page, "Finished", ended, kRecentFinished, row);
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
