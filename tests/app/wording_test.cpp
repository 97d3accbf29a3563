/*
 * Checks the exact text the wording functions give for printer states, job states in each view,
 * condition keywords, singular and plural counts, page counts and unavailable cards. Each test
 * builds printers, jobs or snapshots with the sample helpers and compares whole strings, so any
 * change in wording shows up here.
 */
#include <gtest/gtest.h>

#include "model/wording.h"
#include "samples.h"

namespace vantry {
namespace {

using printing::JobState;
using printing::QueueState;
using testing::job;
using testing::printer;

// The queue state decides first. Accepting matters only when the printer is idle: idle and not
// accepting gives "Not accepting new documents", while a processing queue that is not accepting
// still reads "Printing", and stopped reads "Paused" either way.
TEST(Wording, PrinterStatusFollowsStateThenAccepting) {
  struct Case {
    QueueState state;
    bool accepting;
    const char* label;
  };
  const Case cases[] = {
      {QueueState::idle, true, "Ready"},
      {QueueState::idle, false, "Not accepting new documents"},
      {QueueState::processing, false, "Printing"},
      {QueueState::stopped, true, "Paused"},
      {QueueState::stopped, false, "Paused"},
      {QueueState::unknown, true, "Cannot reach this printer"},
  };
  for (const auto& c : cases) {
    auto queue = printer("q", c.state);
    queue.accepting = c.accepting;
    EXPECT_EQ(wording::printer_status(queue), c.label);
  }
}

// A printer that did not answer is neither ready nor printing; a paused one
// stays paused, since that is what the user did.
TEST(Wording, PrinterThatDidNotAnswerCannotBeReached) {
  // A printer with responded set to false reads as unreachable whether it is idle or processing,
  // but a stopped one still reads "Paused".
  const std::pair<QueueState, const char*> cases[] = {
      {QueueState::idle, "Cannot reach this printer"},
      {QueueState::processing, "Cannot reach this printer"},
      {QueueState::stopped, "Paused"},
      {QueueState::unknown, "Cannot reach this printer"},
  };
  for (const auto& [state, label] : cases) {
    auto queue = printer("q", state);
    queue.responded = false;
    EXPECT_EQ(wording::printer_status(queue), label);
  }
}

// An empty string means the state has no label in that view. The dashboard labels only pending,
// processing, other and stopped, and history labels only canceled, aborted and completed. "other"
// and "unknown" both read "In progress" in the queue, but only "other" counts as printing on the
// dashboard.
TEST(Wording, DocumentLabelsPerColumn) {
  struct Case {
    JobState state;
    const char* queue;
    const char* dashboard;
    const char* history;
  };
  const Case cases[] = {
      {JobState::pending, "Waiting", "Waiting to print", ""},
      {JobState::processing, "In progress", "Printing now", ""},
      {JobState::other, "In progress", "Printing now", ""},
      {JobState::stopped, "Needs attention", "Needs attention", ""},
      {JobState::canceled, "Canceled", "", "Canceled"},
      {JobState::aborted, "Could not print", "", "Did not print"},
      {JobState::completed, "Printed", "", "Printed"},
      {JobState::unknown, "In progress", "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(wording::queue_label(c.state), c.queue);
    EXPECT_EQ(wording::dashboard_label(c.state), c.dashboard);
    EXPECT_EQ(wording::history_label(c.state), c.history);
  }
}

// Fragments match anywhere in the keyword and regardless of case, as "OUT-OF-PAPER" and
// "Marker-Supply-Empty-Error" show. "jam-offline" holds two fragments and gets the jam text, so
// the earlier row wins. "none" and "" fall through to the generic text.
TEST(Wording, ConditionsMatchFragmentsInRowOrder) {
  const std::pair<const char*, const char*> cases[] = {
      {"media-empty-warning", "Add paper to continue."},
      {"OUT-OF-PAPER", "Add paper to continue."},
      {"media-jam-error", "Clear the paper jam, then resume the printer."},
      {"jam-offline", "Clear the paper jam, then resume the printer."},
      {"door-open-report", "Close the printer cover."},
      {"toner-low-report", "A supply is running low; printing can usually continue for now."},
      {"Marker-Supply-Empty-Error", "Replace the empty supply to continue."},
      {"offline-report", "Check that the printer is awake and connected."},
      {"none", "The printer reported a condition that may need attention."},
      {"", "The printer reported a condition that may need attention."},
  };
  for (const auto& [keyword, explanation] : cases)
    EXPECT_EQ(wording::condition_explanation(keyword), explanation);
}

// A job with no page total reads "Page count unavailable". 1 takes the singular, while 0 and 12
// take the plural.
TEST(Wording, SupplyAndPageCounts) {
  EXPECT_EQ(wording::meter_caption("Lowest supply", 35), "Lowest supply: 35% remaining");
  EXPECT_EQ(wording::meter_label("Black Toner"), "Black Toner level");
  auto document = job("q-1", JobState::completed);
  EXPECT_EQ(wording::page_count(document), "Page count unavailable");
  document.page_total = 1;
  EXPECT_EQ(wording::page_count(document), "1 page");
  document.page_total = 0;
  EXPECT_EQ(wording::page_count(document), "0 pages");
  document.page_total = 12;
  EXPECT_EQ(wording::page_count(document), "12 pages");
  EXPECT_EQ(wording::unknown_level_caption("Cyan Ink"), "Cyan Ink: level unknown");
}

// The scheduler keeps no page total for finished jobs, only what it
// counted as done; that count is the page count unless there is none.
TEST(Wording, FinishedDocumentsCountTheirCompletedPages) {
  // A page total wins over the completed count (2 completed of 5 gives "5 pages"). Without a
  // total, the completed count is used for completed jobs unless it is 0 or absent. For canceled
  // and aborted jobs it is used even when it is 0. For a processing job it is never used.
  struct Case {
    JobState state;
    std::optional<std::uint32_t> completed;
    std::optional<std::uint32_t> total;
    const char* text;
  };
  const Case cases[] = {
      {JobState::completed, 3, std::nullopt, "3 pages"},
      {JobState::completed, 1, std::nullopt, "1 page"},
      {JobState::completed, 0, std::nullopt, "Page count unavailable"},
      {JobState::completed, std::nullopt, std::nullopt, "Page count unavailable"},
      {JobState::completed, 2, 5, "5 pages"},
      {JobState::canceled, 0, std::nullopt, "0 pages"},
      {JobState::aborted, 2, std::nullopt, "2 pages"},
      {JobState::processing, 2, std::nullopt, "Page count unavailable"},
  };
  for (const auto& c : cases) {
    auto document = job("q-1", c.state);
    document.pages_completed = c.completed;
    document.page_total = c.total;
    EXPECT_EQ(wording::page_count(document), c.text) << static_cast<int>(c.state);
  }
}

// Pending, other and processing jobs count as active, but completed ones do not: pending plus
// completed gives one, and adding other and processing gives 3. A failed scanner list replaces the
// count entirely.
TEST(Wording, SummaryLineCountsActiveDocumentsUnlessSomethingFailed) {
  auto snapshot = testing::empty_snapshot();
  EXPECT_EQ(wording::summary_line(snapshot), "Everything is ready");
  snapshot.documents = std::vector{job("q-1", JobState::pending), job("q-2", JobState::completed)};
  EXPECT_EQ(wording::summary_line(snapshot), "One document is active");
  snapshot.documents->push_back(job("q-3", JobState::other));
  snapshot.documents->push_back(job("q-4", JobState::processing));
  EXPECT_EQ(wording::summary_line(snapshot), "3 documents are active");
  snapshot.scanners = std::unexpected(std::string("sane"));
  EXPECT_EQ(wording::summary_line(snapshot), "Some information needs refreshing");
}

TEST(Wording, DiagnosticsCountsAgreeWithTheirCount) {
  auto snapshot = testing::empty_snapshot();
  EXPECT_EQ(wording::responded_count(snapshot), "0 of 0 printers responded");
  // This printer did not answer and lists an empty supply vector. It is counted among printers,
  // but neither as responding nor as reporting levels: 1 of 2.
  auto asleep = printer("b");
  asleep.responded = false;
  asleep.supplies = std::vector<printing::MarkerSupply>{};
  auto reporting = printer("a");
  reporting.supplies = std::vector{testing::supply("Black", 50)};
  snapshot.printers = std::vector{reporting, asleep};
  EXPECT_EQ(wording::responded_count(snapshot), "1 of 2 printers responded");
  EXPECT_EQ(wording::supply_report_count(snapshot), "1 printer reports ink or toner levels");
  snapshot.printers = std::vector{reporting};
  EXPECT_EQ(wording::responded_count(snapshot), "1 of 1 printer responded");
  snapshot.scanners = std::vector<printing::ScannerDevice>{{"test:0", "Test scanner"}};
  EXPECT_EQ(wording::scanner_count(snapshot), "1 scanner available");
  // A scanner list that failed to load counts as zero scanners, not as an error message.
  snapshot.scanners = std::unexpected(std::string("sane"));
  EXPECT_EQ(wording::scanner_count(snapshot), "0 scanners available");
}

// One thing is spoken of in the singular, verb included, and a finished
// document is captioned by how it really ended.
TEST(Wording, SingularWhereThereIsOneAndTheRealEnd) {
  auto reporting = printer("a");
  reporting.supplies = std::vector{testing::supply("Black", 50)};
  auto snapshot = testing::empty_snapshot();
  const std::vector<std::pair<std::size_t, std::string>> reports = {
      {0, "0 printers report ink or toner levels"},
      {1, "1 printer reports ink or toner levels"},
      {2, "2 printers report ink or toner levels"},
  };
  for (const auto& [count, text] : reports) {
    // std::vector(count, reporting) makes count copies of the same reporting printer, so only the
    // number changes from row to row.
    snapshot.printers = std::vector(count, reporting);
    EXPECT_EQ(wording::supply_report_count(snapshot), text);
  }
  const std::vector<std::pair<std::size_t, std::string>> captured = {
      {0, "No pages captured yet"},
      {1, "1 page captured — new scans will be added"},
      {2, "2 pages captured — new scans will be added"},
  };
  // Zero pages gets its own sentence; one or more pages adds the note that new scans will be
  // added.
  for (const auto& [count, text] : captured) EXPECT_EQ(wording::pages_captured(count), text);
  const std::vector<std::pair<JobState, std::string>> captions = {
      {JobState::completed, "Printed document"},
      {JobState::canceled, "Canceled document"},
      {JobState::aborted, "Document that did not print"},
  };
  // Each finished state has its own caption, so an aborted job is never captioned as printed.
  for (const auto& [state, text] : captions) {
    EXPECT_EQ(wording::history_preview_title(state), text) << static_cast<int>(state);
  }
}

TEST(Wording, UnavailableCardTitles) {
  using Kinds = std::vector<std::string>;
  // A single failed kind names that kind, with "documents" named as print jobs.
  EXPECT_EQ(wording::unavailable_title(Kinds{"printers"}), "Printers couldn't be checked");
  EXPECT_EQ(wording::unavailable_title(Kinds{"documents"}), "Print jobs couldn't be checked");
  EXPECT_EQ(wording::unavailable_title(Kinds{"scanners"}), "Scanners couldn't be checked");
  // Two failed kinds get a general title, and the detail joins the kinds with "or".
  EXPECT_EQ(wording::unavailable_title(Kinds{"printers", "scanners"}),
            "Some device information couldn't be checked");
  EXPECT_EQ(wording::unavailable_detail(Kinds{"printers", "scanners"}),
            "Vantry couldn't get printers or scanners right now. Your saved devices and documents "
            "have not been "
            "removed.");
}

}  // namespace
}  // namespace vantry
