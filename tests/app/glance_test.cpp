// What a glance tells: the dashboard's summary, each printer's state and
// its most important condition, and which conditions reach the desktop.
#include <gtest/gtest.h>

#include "model/conditions.h"
#include "model/glance.h"
#include "model/wording.h"
#include "samples.h"

namespace vantry {
namespace {

using printing::JobState;
using printing::PrinterQueue;
using printing::PrintJob;
using printing::QueueState;
using testing::job;
using testing::printer;

PrinterQueue with_reasons(PrinterQueue queue, std::vector<std::string> reasons) {
  queue.state_reasons = std::move(reasons);
  return queue;
}

PrinterQueue unanswered(PrinterQueue queue) {
  queue.responded = false;
  return queue;
}

TEST(Summary, SaysWhatNeedsTheUserAndReadyOnlyWhenAllIs) {
  struct Case {
    const char* name;
    std::vector<PrinterQueue> printers;
    std::vector<PrintJob> documents;
    const char* line;
  };
  const PrinterQueue ready = printer("Studio_printer");
  const PrinterQueue paused = printer("Office_Laser", QueueState::stopped);
  const PrinterQueue out_of_paper = with_reasons(printer("Office_Laser"), {"media-empty-error"});
  const Case cases[] = {
      {"all ready", {ready}, {}, "Everything is ready"},
      {"no printers", {}, {}, "Everything is ready"},
      {"one paused", {ready, paused}, {}, "Office Laser is paused"},
      {"refusing documents counts as paused",
       {printer("Office_Laser", QueueState::idle, false)},
       {},
       "Office Laser is paused"},
      {"out of paper while idle", {ready, out_of_paper}, {}, "Office Laser needs attention"},
      {"unreachable", {unanswered(printer("Office_Laser"))}, {}, "Office Laser cannot be reached"},
      {"two need the user",
       {paused, with_reasons(ready, {"media-jam-error"})},
       {},
       "2 printers need attention"},
      {"a report asks nothing",
       {with_reasons(ready, {"toner-low-report"})},
       {},
       "Everything is ready"},
      {"a low supply asks nothing",
       {with_reasons(ready, {"toner-low-warning"})},
       {},
       "Everything is ready"},
      {"print system bookkeeping asks nothing",
       {with_reasons(ready, {"cups-waiting-for-job-completed"})},
       {},
       "Everything is ready"},
      {"one active document",
       {ready},
       {job("Studio_printer-1", JobState::processing)},
       "One document is active"},
      {"finished documents are no news",
       {ready},
       {job("Studio_printer-1", JobState::completed), job("Studio_printer-2", JobState::aborted)},
       "Everything is ready"},
      {"a stopped document needs the user",
       {ready},
       {job("Studio_printer-1", JobState::stopped), job("Studio_printer-2", JobState::pending)},
       "1 document needs attention"},
      {"printer and documents together",
       {paused},
       {job("Office_Laser-1", JobState::pending), job("Office_Laser-2", JobState::pending)},
       "Office Laser is paused · 2 documents are active"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ServiceSnapshot snapshot = testing::empty_snapshot();
    snapshot.printers = c.printers;
    snapshot.documents = c.documents;
    EXPECT_EQ(wording::summary_line(snapshot), c.line);
  }
}

// A busy server lists its first documents and counts the rest: the
// summary counts them all.
TEST(Summary, CountsDocumentsBeyondThoseListed) {
  struct Case {
    std::size_t listed;
    std::size_t unlisted;
    const char* line;
  };
  const Case cases[] = {
      {0, 1, "One document is active"},
      {1, 1, "2 documents are active"},
      {50, 4951, "5001 documents are active"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    ServiceSnapshot snapshot = testing::empty_snapshot();
    std::vector<printing::PrintJob> jobs;
    for (std::size_t i = 1; i <= c.listed; ++i) {
      jobs.push_back(job("Studio_printer-" + std::to_string(i), JobState::pending));
    }
    snapshot.documents = jobs;
    snapshot.unlisted_active = c.unlisted;
    EXPECT_EQ(wording::summary_line(snapshot), c.line);
  }
}

TEST(Summary, AnyMissingKindOverridesEveryCount) {
  ServiceSnapshot snapshot = testing::empty_snapshot();
  snapshot.printers = std::vector{printer("Office_Laser", QueueState::stopped)};
  snapshot.scanners = std::unexpected(std::string("gone"));
  EXPECT_EQ(wording::summary_line(snapshot), "Some information needs refreshing");
}

TEST(PrinterHealthTest, StateThenConditionsDecide) {
  struct Case {
    const char* name;
    PrinterQueue printer;
    PrinterHealth health;
    std::optional<std::string> line;
  };
  const Case cases[] = {
      {"ready", printer("p"), PrinterHealth::ready, std::nullopt},
      {"printing", printer("p", QueueState::processing), PrinterHealth::printing, std::nullopt},
      {"paused", printer("p", QueueState::stopped), PrinterHealth::paused, std::nullopt},
      {"paused and out of paper",
       with_reasons(printer("p", QueueState::stopped), {"media-empty-warning"}),
       PrinterHealth::attention, "Out of paper — add paper"},
      {"not answering", unanswered(printer("p", QueueState::processing)),
       PrinterHealth::unreachable, std::nullopt},
      // The user's pause is what they see, even when the device is gone.
      {"paused and not answering", unanswered(printer("p", QueueState::stopped)),
       PrinterHealth::paused, std::nullopt},
      {"jam outranks a low supply",
       with_reasons(printer("p"), {"toner-low-warning", "media-jam-error"}),
       PrinterHealth::attention, "Paper jam — clear it, then resume"},
      {"only a low supply", with_reasons(printer("p"), {"marker-supply-low-warning"}),
       PrinterHealth::ready, "Supply low — printing can continue"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(printer_health(c.printer), c.health);
    EXPECT_EQ(condition_line(c.printer), c.line);
  }
}

TEST(Conditions, DeviceHelpAndRowsSpeakFromOneTable) {
  const std::tuple<const char*, const char*, const char*> cases[] = {
      {"media-empty-warning", "Add paper to continue.", "Out of paper — add paper"},
      {"Marker-Supply-Empty-Error", "Replace the empty supply to continue.",
       "Supply empty — replace it"},
      {"media-jam-offline", "Clear the paper jam, then resume the printer.",
       "Paper jam — clear it, then resume"},
      {"none", "The printer reported a condition that may need attention.",
       "Needs attention — see Device help"},
  };
  for (const auto& [keyword, explanation, line] : cases) {
    SCOPED_TRACE(keyword);
    EXPECT_EQ(wording::condition_explanation(keyword), explanation);
    EXPECT_EQ(conditions::meaning_of(keyword).short_line, line);
  }
}

TEST(Conditions, OnlyConditionsThatWaitForSomeoneNotify) {
  const std::pair<const char*, bool> cases[] = {
      {"media-empty-error", true},
      {"media-empty-warning", true},
      {"media-jam-error", true},
      {"cover-open-error", true},
      {"door-open", true},
      {"toner-empty-error", true},
      {"marker-supply-empty-warning", true},
      {"offline-report", false},
      {"offline", true},
      {"spool-area-full", true},
      // Reports and low supplies inform; the supply level has a note of its own.
      {"toner-low-report", false},
      {"toner-low-warning", false},
      {"media-low-warning", false},
      // The print system's own bookkeeping and what the user did.
      {"cups-waiting-for-job-completed", false},
      {"cups-missing-filter-warning", false},
      {"cups-insecure-filter-warning", false},
      {"CUPS-Remote-Pending", false},
      {"paused", false},
      {"moving-to-paused", false},
      {"connecting-to-device", false},
      {"none", false},
      {"", false},
  };
  for (const auto& [keyword, notifies] : cases) {
    SCOPED_TRACE(keyword);
    EXPECT_EQ(conditions::notifies(keyword), notifies);
  }
}

}  // namespace
}  // namespace vantry
