// Actions answer on the page where they were pressed, and background
// results bring that page up to date where it stands.
#include <gtest/gtest.h>

#include "root_fixture.h"

namespace vantry {
namespace {

using printing::JobState;
using printing::QueueState;

// Fixture whose queue holds one job still processing and one aborted job, and whose discovery
// finds one printer, so that every case below has a control to press.
class StayTest : public testing::RootTest {
 protected:
  StayTest() {
    // The aborted job "Studio_printer-40" is the one the history case repeats, because the control
    // "vantry.history.repeat.Studio_printer-40" carries that id.
    service->documents =
        std::vector{testing::job("Studio_printer-42", JobState::processing, "Report.pdf"),
                    testing::job("Studio_printer-40", JobState::aborted, "Old.pdf")};
    // The discovered printer's name, "Lab Jet", is part of the add control's name in the
    // find-printers case.
    service->discovered = std::vector<printing::DiscoveredPrinter>{
        {"ipp://127.0.0.1:8632/ipp/print", "Lab Jet", {}, {}}};
  }
};

TEST_F(StayTest, ActionsLeaveTheUserWhereTheyPressed) {
  // Each case gives the message that opens a page, the page it must land on, the control to press
  // and which occurrence of that name, the notice expected afterwards, and a line of that page
  // that must still be on screen.
  struct Case {
    const char* name;
    AppMessage open;
    PageKind page;
    const char* control;
    std::size_t occurrence;
    const char* notice;
    const char* still_shown;
  };
  const Case cases[] = {
      {"pause", ShowPrinter{"Office"}, PageKind::printer, "vantry.device.enabled", 0,
       "Printer paused", "Status, supplies, and controls"},
      {"preferred", ShowPrinter{"Office"}, PageKind::printer, "vantry.device.default", 0,
       "Preferred printer changed", "Status, supplies, and controls"},
      {"retry", ShowQueue{}, PageKind::queue, "vantry.job.retry", 0, "Document sent again",
       "Every document, in one place"},
      {"print again", ShowHistory{}, PageKind::history, "vantry.history.repeat.Studio_printer-40",
       0, "Document sent again", "Documents retained by your print service"},
      {"add", FindPrinters{}, PageKind::find_printers, "vantry.discover.add.Lab Jet", 0,
       "Printer added", "Nearby printers appear automatically"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh root for each case, so a notice or page left by the previous case cannot carry over.
    make_refreshed_root();
    handle(*root, c.open);
    settle();
    // This is checked before pressing, because a press on the wrong page would make the
    // expectations below meaningless.
    ASSERT_EQ(root->shown, c.page);
    ASSERT_TRUE(press(c.control, c.occurrence));
    settle();
    // Once the action's work has settled, the root must still show the page where the control was
    // pressed.
    EXPECT_EQ(root->shown, c.page);
    EXPECT_TRUE(shows(c.notice));
    EXPECT_TRUE(shows(c.still_shown));
  }
}

// The printer page follows the printer: paused shows "Resume printer" once
// the refresh after the pause arrives, without leaving the page.
TEST_F(StayTest, PausedPrinterPageUpdatesInPlace) {
  make_refreshed_root();
  handle(*root, ShowPrinter{"Office"});
  ASSERT_TRUE(press("vantry.device.enabled"));
  // One item is taken right after the press, before the queued pause job has run.
  EXPECT_TRUE(step());
  runner->run_all();  // the pause
  (*service->printers)[1].state = QueueState::stopped;
  settle();
  EXPECT_EQ(root->shown, PageKind::printer);
  EXPECT_TRUE(shows("Printer paused"));
  EXPECT_TRUE(shows("Resume printer"));
  // Exactly one call reached the service, so the new button came from the refresh and not from a
  // second pause.
  EXPECT_EQ(service->calls, std::vector<std::string>{"pause Office"});
}

TEST_F(StayTest, UnchangedRefreshLeavesThePageAlone) {
  make_refreshed_root();
  handle(*root, ShowQueue{});
  // The content widget's address is kept: a refresh with the same data must leave that widget in
  // place rather than rebuild it.
  const toolkit::Widget* before = root->content.get();
  root->start_refresh();
  settle();
  EXPECT_EQ(root->content.get(), before);

  // One changed page count makes the next snapshot differ, so the page is rebuilt, yet it stays on
  // the queue.
  service->documents->front().pages_completed = 3;
  root->start_refresh();
  settle();
  EXPECT_NE(root->content.get(), before);
  EXPECT_EQ(root->shown, PageKind::queue);
}

// A printer that disappears takes its page with it, back to the dashboard.
TEST_F(StayTest, PrinterThatWentAwayLeavesItsPage) {
  make_refreshed_root();
  handle(*root, ShowPrinter{"Office"});
  // The refreshed list no longer holds "Office", so its page cannot stay.
  service->printers = std::vector{testing::printer("Studio_printer")};
  root->start_refresh();
  settle();
  EXPECT_EQ(root->shown, PageKind::dashboard);
}

class LiveTest : public testing::RootTest {
 protected:
  // Builds the root with the last Services flag set to true, runs its first jobs and gives it an
  // idle tick at time 0.
  Vantry& make_live_root() {
    root = std::make_unique<Vantry>(Services{service, runner, {}, {}, true});
    runner->run_all();
    tick(0.0);
    return *root;
  }
  // now is in seconds and visible says whether the window can be seen; the third context flag is
  // always false here.
  void tick(double now, bool visible = true) {
    toolkit::UpdateContext context{now, visible, false};
    root->update(context, toolkit::UpdateReason::Idle);
  }
};

TEST_F(LiveTest, NewsFromThePrintSystemRefreshesWithoutAsking) {
  make_live_root();
  service->news = true;
  service->documents->front().pages_completed = 5;
  tick(0.1);
  ASSERT_EQ(runner->names(), std::vector<std::string>{"orva-vantry-watch"});
  runner->run_all();
  tick(0.2);
  ASSERT_EQ(runner->names(), std::vector<std::string>{"orva-vantry-refresh"});
  runner->run_all();
  tick(0.3);
  EXPECT_EQ(root->snapshot->documents->front().pages_completed, 5u);
  // Without news, nothing is read again until it is time to ask again.
  service->news = false;
  tick(0.4);
  EXPECT_TRUE(runner->jobs.empty());
  tick(1.3);
  EXPECT_EQ(runner->names(), std::vector<std::string>{"orva-vantry-watch"});
  runner->run_all();
  tick(1.4);
  EXPECT_TRUE(runner->jobs.empty());
}

TEST_F(LiveTest, NothingIsAskedWhileTheWindowCannotBeSeen) {
  make_live_root();
  runner->jobs.clear();
  // Hidden ticks at 1.5, 20 and 90 seconds queue nothing, although the last is far past any
  // interval used above; the first visible tick at 91 does queue a job.
  for (double now : {1.5, 20.0, 90.0}) tick(now, false);
  EXPECT_TRUE(runner->jobs.empty());
  tick(91.0, true);
  EXPECT_FALSE(runner->jobs.empty());
}

// Where the print system cannot tell what changed, everything is read now
// and then instead.
TEST_F(LiveTest, WithoutNewsItFallsBackToASlowRead) {
  make_live_root();
  // The watch answers with an error, so news_works turns false. After that, ticks at 1.2, 5 and 10
  // queue nothing, and at 15.5 a full refresh is queued in place of a watch.
  service->news = std::unexpected(printing::ServiceError{"no subscriptions"});
  tick(0.1);
  runner->run_all();
  tick(0.2);
  EXPECT_FALSE(root->news_works);
  for (double now : {1.2, 5.0, 10.0}) tick(now);
  EXPECT_TRUE(runner->jobs.empty());
  tick(15.5);
  EXPECT_EQ(runner->names(), std::vector<std::string>{"orva-vantry-refresh"});
}

}  // namespace
}  // namespace vantry
