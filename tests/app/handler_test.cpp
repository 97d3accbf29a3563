/*
 * Tests how the application root reacts to messages, using the RootTest fixture with its fake
 * print service and capturing runner. Each test builds a root, hands it messages or button
 * presses, and checks which named threads were started, what the fake service recorded and which
 * page and notice the root then holds. Captured jobs are run by `settle()` or by
 * `runner->run_all()` followed by `step()`, so every check on service calls or results comes after
 * one of these. A new root is built for each case, so no case relies on an earlier one's page,
 * notice or pending question.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "model/refresh.h"
#include "root_fixture.h"

namespace vantry {
namespace {

using printing::JobState;
using testing::RootTest;

// Each operation message starts its named thread, leaves the page alone and,
// once the thread has run, puts the prepared notice on the dashboard.
TEST_F(RootTest, OperationsRunOnTheirThreadsAndReportTheirNotice) {
  // `thread` is the name the runner must capture, and `call` is the exact text FakeService records
  // for the operation. The last four fields are the notice expected on success and on refusal.
  struct Case {
    AppMessage message;
    const char* thread;
    const char* call;
    const char* success_title;
    const char* success_detail;
    const char* failure_title;
    const char* failure_detail;
  };
  const Case cases[] = {
      {MakePreferred{"Studio_printer"}, "orva-default-printer", "default Studio_printer",
       "Preferred printer changed",
       "New documents will use Studio printer unless you choose another printer.",
       "Could not change the preferred printer",
       "Studio printer is still available; try again in a moment."},
      {SetPrinterEnabled{"Office", false}, "orva-toggle-printer", "pause Office", "Printer paused",
       "Documents will wait until you resume it.", "Could not pause printer",
       "Nothing changed. Check the printer connection and try again."},
      {SetPrinterEnabled{"Office", true}, "orva-toggle-printer", "resume Office", "Printer resumed",
       "Waiting documents can print now.", "Could not resume printer",
       "Nothing changed. Check the printer connection and try again."},
      {CancelJob{"Office-7"}, "orva-cancel-print-job", "cancel Office-7", "Document canceled",
       "It was removed from the printer.", "Could not cancel document",
       "The document may still print. Check the queue and try again."},
      {RetryJob{"Office-7"}, "orva-retry-print-job", "retry Office-7", "Document sent again",
       "It is back in the print queue.", "Could not try again",
       "Check the printer, then try again."},
      {AddPrinter{{"ipp://localhost:8631/ipp/print", "Lab_Jet-5", "Lab", std::nullopt}},
       "orva-add-printer", "add ipp://localhost:8631/ipp/print Lab_Jet-5", "Printer added",
       "Lab Jet 5 is ready for your apps.", "Could not add printer",
       "Check that Lab Jet 5 is awake and connected, then try again."},
  };
  // On the second pass the fake's `refuse` makes every operation return a not-authorized error, so
  // each case must then show its failure title and detail instead of the success ones.
  for (const bool refuse : {false, true}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(c.call);
      make_refreshed_root();
      service->refuse = refuse;
      // Clears whatever building and refreshing the root recorded, so exactly one call is left:
      // the operation's own.
      service->calls.clear();
      // The page pointer is taken before handling so the test can prove the message did not
      // replace the page the user is on.
      auto* page_before = root->content.get();
      handle(*root, c.message);
      EXPECT_EQ(root->content.get(), page_before);
      EXPECT_EQ(runner->names(), std::vector<std::string>{c.thread});
      settle();
      // Only after `settle()` has the captured thread run and reached the service.
      EXPECT_EQ(service->calls, std::vector<std::string>{c.call});
      ASSERT_TRUE(root->notice.has_value());
      EXPECT_EQ(root->notice->title, refuse ? c.failure_title : c.success_title);
      EXPECT_EQ(root->notice->detail, refuse ? c.failure_detail : c.success_detail);
      EXPECT_EQ(root->notice->success, !refuse);
      // The notice must be rendered on the dashboard that is still showing, not only stored in
      // `root->notice`.
      EXPECT_TRUE(shows(root->notice->title));
      EXPECT_TRUE(shows("Your printers"));
    }
  }
}

// Without a first snapshot, none of these page requests leaves the loading page. Asking to cancel
// still records the document ID to confirm later, but it shows nothing yet either.
TEST_F(RootTest, PagesThatNeedTheSnapshotWaitForIt) {
  make_root();
  auto* loading = root->content.get();
  for (AppMessage message : {AppMessage{ShowQueue{}}, AppMessage{ShowHistory{}},
                             AppMessage{ShowDiagnostics{}}, AppMessage{ShowPrinter{"Office"}}}) {
    handle(*root, message);
    EXPECT_EQ(root->content.get(), loading);
  }
  handle(*root, AskCancelJob{"Office-1"});
  EXPECT_EQ(root->pending_cancel, "Office-1");
  EXPECT_EQ(root->content.get(), loading);
}

// Refreshes read only the newest few finished documents; opening the
// history shows those at once and reads the rest, once, and the refreshes
// while it stays open read as many.
TEST_F(RootTest, OpeningTheHistoryReadsMoreFinishedDocuments) {
  // Thirty finished documents is more than a refresh keeps: the first refresh trims them to
  // `kRecentFinished`, while the history's own read asks for `kHistoryListed` and gets all 30.
  std::vector<printing::PrintJob> ended;
  for (int i = 1; i <= 30; ++i) {
    ended.push_back(testing::job("Office-" + std::to_string(i), JobState::completed));
  }
  service->documents = ended;
  make_refreshed_root();
  ASSERT_EQ(root->snapshot->documents->size(), kRecentFinished);
  handle(*root, ShowHistory{});
  EXPECT_TRUE(shows("Print history"));
  ASSERT_EQ(runner->names(), std::vector<std::string>{"orva-vantry-refresh"});
  runner->run_all();
  step();
  EXPECT_TRUE(shows("Print history"));
  EXPECT_EQ(root->snapshot->documents->size(), 30u);
  EXPECT_EQ(root->snapshot->finished_asked, kHistoryListed);
  // Opening the history again while it is already open starts no second read.
  handle(*root, ShowHistory{});
  EXPECT_TRUE(runner->jobs.empty());
  handle(*root, Refresh{});
  runner->run_all();
  step();
  EXPECT_EQ(root->snapshot->documents->size(), 30u);
  // After leaving the history, the next refresh goes back to reading only the recent few.
  handle(*root, ShowDashboard{});
  handle(*root, Refresh{});
  runner->run_all();
  step();
  EXPECT_EQ(root->snapshot->documents->size(), kRecentFinished);
}

// Names are matched case-sensitively, so "office" is ignored while "Office" opens the printer
// page. If the printer list failed to load, even an exact name leaves the dashboard in place.
TEST_F(RootTest, ShowPrinterNeedsAnExactName) {
  make_refreshed_root();
  auto* dashboard = root->content.get();
  handle(*root, ShowPrinter{"office"});
  EXPECT_EQ(root->content.get(), dashboard);
  handle(*root, ShowPrinter{"Office"});
  EXPECT_NE(root->content.get(), dashboard);
  EXPECT_TRUE(shows("Status, supplies, and controls"));

  service->printers = std::unexpected(printing::ServiceError{"down"});
  make_refreshed_root();
  dashboard = root->content.get();
  handle(*root, ShowPrinter{"Office"});
  EXPECT_EQ(root->content.get(), dashboard);
}

// The question is asked on the dashboard's card, naming the document.
TEST_F(RootTest, DashboardCancelAsksInPlace) {
  // The same button is pressed twice: the first press records the pending cancel and asks on the
  // dashboard, and the second confirms, clears the question and starts the cancel thread.
  make_refreshed_root();
  ASSERT_TRUE(press("vantry.job.cancel"));
  EXPECT_TRUE(step());
  EXPECT_EQ(root->pending_cancel, "Studio_printer-42");
  EXPECT_EQ(root->shown, PageKind::dashboard);
  EXPECT_TRUE(shows("Cancel printing “Report.pdf”?"));
  EXPECT_TRUE(shows("Your printers"));
  ASSERT_TRUE(press("vantry.job.cancel"));
  EXPECT_TRUE(step());
  EXPECT_FALSE(root->pending_cancel.has_value());
  EXPECT_FALSE(shows("Cancel printing “Report.pdf”?"));
  EXPECT_EQ(runner->names(), std::vector<std::string>{"orva-cancel-print-job"});
}

// "Keep" (and Escape, which presses it) withdraws the question; so does
// leaving the page: coming back, no single key press cancels anything.
TEST_F(RootTest, KeepAndLeavingDisarmTheCancelQuestion) {
  make_refreshed_root();
  handle(*root, ShowQueue{});
  handle(*root, AskCancelJob{"Studio_printer-42"});
  EXPECT_TRUE(shows("Cancel printing"));
  ASSERT_TRUE(press("vantry.job.keep"));
  EXPECT_TRUE(step());
  EXPECT_FALSE(root->pending_cancel.has_value());
  EXPECT_FALSE(shows("Cancel printing"));
  EXPECT_EQ(root->shown, PageKind::queue);

  // Leaving for the dashboard and coming back drops the armed question, and no cancel thread is
  // ever started.
  handle(*root, AskCancelJob{"Studio_printer-42"});
  handle(*root, ShowDashboard{});
  handle(*root, ShowQueue{});
  EXPECT_FALSE(root->pending_cancel.has_value());
  EXPECT_FALSE(shows("Cancel printing"));
  EXPECT_TRUE(runner->jobs.empty());
}

// A search that ends while the user looks at another page waits there.
TEST_F(RootTest, DiscoveryResultNeverChangesThePage) {
  // Two searches are started, and their result is delivered only after the user has moved to the
  // dashboard. The dashboard stays and the found printer is not shown there. A third search, whose
  // result is delivered without the user moving, does show it.
  service->discovered = std::vector<printing::DiscoveredPrinter>{
      {"ipp://127.0.0.1:8632/ipp/print", "Lab Jet", {}, {}}};
  make_refreshed_root();
  handle(*root, FindPrinters{});
  handle(*root, FindPrinters{});
  EXPECT_EQ(runner->names(),
            (std::vector<std::string>{"orva-printer-discovery", "orva-printer-discovery"}));
  runner->run_all();
  handle(*root, ShowDashboard{});
  EXPECT_TRUE(step());
  EXPECT_FALSE(shows("Lab Jet"));
  EXPECT_TRUE(shows("Your printers"));

  handle(*root, FindPrinters{});
  runner->run_all();
  EXPECT_TRUE(step());
  EXPECT_TRUE(shows("Lab Jet"));
}

// The loading page appears only while no snapshot exists. A later refresh keeps the queue page,
// clears the notice and keeps its running task in `refresh_task`.
TEST_F(RootTest, RefreshShowsLoadingOnlyBeforeTheFirstSnapshot) {
  make_root();
  handle(*root, Refresh{});
  EXPECT_TRUE(shows("Getting things ready"));
  settle();
  handle(*root, ShowQueue{});
  root->notice = Notice{"Printer paused", "Documents will wait until you resume it.", true};
  handle(*root, Refresh{});
  EXPECT_FALSE(root->notice.has_value());
  EXPECT_FALSE(shows("Getting things ready"));
  EXPECT_TRUE(shows("Print queue"));
  EXPECT_TRUE(root->refresh_task.has_value());
}

// While a scanned page is under review, a finished operation still posts its notice but starts no
// refresh thread.
TEST_F(RootTest, OperationFinishedDuringReviewStaysOffTheRefresh) {
  make_refreshed_root();
  root->current_page = ScannedPage{};
  handle(*root,
         OperationFinished{"Printer paused", "Documents will wait until you resume it.", true});
  EXPECT_TRUE(runner->jobs.empty());
  EXPECT_EQ(root->notice->title, "Printer paused");
}

TEST_F(RootTest, SubmitPrintTakesDocumentAndPrinterOnce) {
  struct Case {
    double copies;
    std::uint16_t sent;
  };
  // These are worked copy counts: 2.5 becomes 2 and 3.5 becomes 4, zero and NaN become 1, and 150
  // is capped at 99.
  const Case cases[] = {{2.0, 2}, {2.5, 2}, {3.5, 4}, {0.0, 1}, {150.0, 99}, {std::nan(""), 1}};
  for (const auto& c : cases) {
    make_refreshed_root();
    root->document_path = "/tmp/Quarterly report.pdf";
    root->chosen_printer = "Office";
    root->copies->set(c.copies);
    root->two_sided->set(true);
    handle(*root, SubmitPrint{});
    // The second submit starts no thread, because the first one already took the document path.
    handle(*root, SubmitPrint{});
    EXPECT_EQ(runner->names(), std::vector<std::string>{"orva-print-document"});
    EXPECT_FALSE(root->document_path.has_value());
    settle();
    // The copy count reaches the service as `c.sent`, and two-sided stays on.
    EXPECT_EQ(service->calls.back(),
              "print Office /tmp/Quarterly report.pdf " + std::to_string(c.sent) + " two-sided");
    EXPECT_EQ(root->notice->detail, "Quarterly report.pdf was sent to Office.");
    service->calls.clear();
  }
}

}  // namespace
}  // namespace vantry

namespace vantry {
namespace {

using testing::RootTest;

// A thread that cannot start must not leave the user waiting for a notice
// that never comes; a call that throws must not end the process.
TEST_F(RootTest, AnOperationThatCannotRunReportsItsFailureNotice) {
  // Covers both ways an operation can fail to run. Either the runner refuses to start its thread,
  // or the service call throws. Either way the user must get the pause failure notice, with
  // `success` false.
  for (const bool thread_refused : {true, false}) {
    SCOPED_TRACE(thread_refused ? "no thread" : "call throws");
    make_refreshed_root();
    runner->refuse = thread_refused;
    service->throw_on_call = !thread_refused;
    handle(*root, SetPrinterEnabled{"Office", false});
    // The runner is made to accept threads again before `settle()`, so later work is not refused.
    runner->refuse = false;
    settle();
    ASSERT_TRUE(root->notice.has_value());
    EXPECT_EQ(root->notice->title, "Could not pause printer");
    EXPECT_FALSE(root->notice->success);
    service->throw_on_call = false;
  }
}

}  // namespace
}  // namespace vantry
