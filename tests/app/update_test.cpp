/*
 * Checks how the root starts and how it takes results from background jobs: the first refresh, a
 * second refresh replacing the first, the fixed order in which a step takes picker answers,
 * refresh results and queued messages, pickers that vanish or answer, the preview started by a
 * chosen document, and a refresh thread that ends without sending. Each step() takes at most one
 * item and returns false when there was nothing to take.
 */
#include <gtest/gtest.h>

#include "root_fixture.h"

namespace vantry {
namespace {

using testing::RootTest;
using toolkit::portal::Cancelled;
using toolkit::portal::PickResult;

// Before any job runs, the loading view is the only child, one refresh is queued and the root asks
// for idle updates. Copies start at 1 and the resolution choice at index 1.
TEST_F(RootTest, StartsOnTheLoadingViewWithOneRefreshRunning) {
  make_root();
  EXPECT_TRUE(shows("Getting things ready"));
  EXPECT_EQ(runner->names(), std::vector<std::string>{"orva-vantry-refresh"});
  EXPECT_TRUE(root->needs_idle_sync());
  EXPECT_EQ(root->children().size(), 1u);
  EXPECT_EQ(root->copies->get(), 1.0);
  EXPECT_EQ(root->resolution_choice->get(), 1u);
}

TEST_F(RootTest, RefreshResultShowsTheDashboard) {
  make_root();
  // A step finds nothing until the refresh job has run and sent its result.
  EXPECT_FALSE(step());  // the refresh has not sent yet
  runner->run_all();
  EXPECT_TRUE(step());
  EXPECT_FALSE(root->needs_idle_sync());
  EXPECT_TRUE(shows("Your printers"));
  EXPECT_TRUE(shows("Report.pdf"));
}

TEST_F(RootTest, SecondRefreshDropsTheFirstResult) {
  make_root();
  root->start_refresh();
  // Two refresh jobs are queued; after both run, only the newer printer list shows, so the first
  // result is dropped. Note that "Only_the_second" is shown as "Only the second".
  ASSERT_EQ(runner->jobs.size(), 2u);
  service->printers = std::vector{testing::printer("Only_the_second")};
  runner->run_all();
  EXPECT_TRUE(step());
  EXPECT_TRUE(shows("Only the second"));
  EXPECT_FALSE(shows("Studio printer"));
}

TEST_F(RootTest, TakesOneItemPerCallPickerBeforeRefreshBeforeMessages) {
  make_root();
  runner->run_all();  // refresh result waiting
  root->sender.send(ShowQueue{});
  auto [picker_sender, picker_receiver] = toolkit::one_result_channel<PickResult>();
  root->save_picker = std::move(picker_receiver);
  picker_sender.send(Cancelled{});

  // The picker answer is taken first, although it was sent last. The view is still loading, which
  // proves the waiting refresh result was not taken in the same step.
  EXPECT_TRUE(step());  // the save picker's answer
  EXPECT_FALSE(root->save_picker.has_value());
  EXPECT_TRUE(shows("Getting things ready"));
  EXPECT_TRUE(step());  // the refresh result
  EXPECT_TRUE(shows("Your printers"));
  EXPECT_TRUE(step());  // the queued message
  // The queued ShowQueue moves the page off the dashboard.
  EXPECT_FALSE(shows("Your printers"));
  EXPECT_FALSE(step());  // nothing left: the content's own answer
}

TEST_F(RootTest, VanishedDocumentPickerGivesTheFailureNotice) {
  make_refreshed_root();
  {
    // The sender is destroyed at the end of this block, so the receiver only ever sees a closed
    // channel, and that gives the failure notice.
    auto [picker_sender, picker_receiver] = toolkit::one_result_channel<PickResult>();
    root->document_picker = std::move(picker_receiver);
  }
  EXPECT_TRUE(root->needs_idle_sync());
  EXPECT_TRUE(step());
  ASSERT_TRUE(root->notice.has_value());
  EXPECT_EQ(root->notice->title, "Could not open the file picker");
  EXPECT_EQ(root->notice->detail, "Try again, or print from the document's app.");
  EXPECT_TRUE(shows("Could not open the file picker"));
}

TEST_F(RootTest, ChosenDocumentTakesThePreferredPrinterAndStartsThePreview) {
  auto printers = std::vector{testing::printer("First"), testing::printer("Preferred")};
  printers[1].is_default = true;
  service->printers = printers;
  make_refreshed_root();
  auto [picker_sender, picker_receiver] = toolkit::one_result_channel<PickResult>();
  root->document_picker = std::move(picker_receiver);
  picker_sender.send(toolkit::portal::Chosen{"/tmp/report.pdf"});
  EXPECT_TRUE(step());
  EXPECT_EQ(root->document_path, std::filesystem::path("/tmp/report.pdf"));
  // The chosen printer is the one marked is_default, not the first one in the list; two jobs
  // start, printer options and preview.
  EXPECT_EQ(root->chosen_printer, "Preferred");
  EXPECT_TRUE(std::holds_alternative<PreviewPreparing>(root->print_preview));
  EXPECT_EQ(runner->names(),
            (std::vector<std::string>{"orva-printer-options", "orva-print-preview"}));
  // Without a renderer the preview thread ends without a picture.
  runner->run_all();
  EXPECT_TRUE(step());
  EXPECT_TRUE(std::holds_alternative<PreviewUnavailable>(root->print_preview));
  EXPECT_FALSE(root->preview_task.has_value());
}

TEST_F(RootTest, OnlyRefreshesAndPickersAskForIdleUpdates) {
  make_refreshed_root();
  EXPECT_FALSE(root->needs_idle_sync());
  auto preview = toolkit::one_result_channel<PreviewResult>();
  // A pending preview task, unlike a refresh or a picker, does not make the root ask for idle
  // updates.
  root->preview_task = std::move(preview.receiver);
  EXPECT_FALSE(root->needs_idle_sync());
}

TEST_F(RootTest, RefreshThatCannotStartLeavesNothingPending) {
  // With the runner refusing to start jobs, no refresh task is kept, so the root does not wait on
  // one.
  runner->refuse = true;
  make_root();
  EXPECT_FALSE(root->refresh_task.has_value());
  EXPECT_FALSE(root->needs_idle_sync());
}

// A refresh thread that ends without sending is a failed refresh: the
// window leaves the loading view (or the old figures) for the unavailable
// card with its retry, and stops polling.
TEST_F(RootTest, RefreshThatEndsWithoutSendingIsAFailedRefresh) {
  // Run once for the first refresh, whose failure leaves the loading view, and once for a later
  // refresh, whose failure replaces figures already shown.
  for (const bool first : {true, false}) {
    SCOPED_TRACE(first ? "first refresh" : "later refresh");
    if (first) {
      make_root();
    } else {
      make_refreshed_root();
      root->start_refresh();
    }
    ASSERT_TRUE(root->refresh_task.has_value());
    // Clearing the jobs drops the queued thread without running it, so its receiver sees it end
    // without a result.
    runner->jobs.clear();  // the thread ends without sending
    EXPECT_TRUE(step());
    EXPECT_FALSE(root->refresh_task.has_value());
    EXPECT_FALSE(root->needs_idle_sync());
    ASSERT_TRUE(root->snapshot.has_value());
    // The failure still leaves a snapshot, but one with no printers value, and that is what the
    // unavailable card is drawn from.
    EXPECT_FALSE(root->snapshot->printers.has_value());
    EXPECT_FALSE(shows("Getting things ready"));
    EXPECT_TRUE(shows("Some information needs refreshing"));
    EXPECT_NE(toolkit::find_control(*root->content, "vantry.service.retry"), nullptr);
  }
}

TEST_F(RootTest, DashboardBeforeTheFirstSnapshotIsTheWelcomeView) {
  make_root();
  handle(*root, ShowDashboard{});
  EXPECT_TRUE(shows("Set up your first printer"));
  EXPECT_TRUE(
      shows("Choose Find printers and we\u2019ll guide you. Drivers and network details stay out "
            "of the way "
            "unless you need them."));
}

}  // namespace
}  // namespace vantry
