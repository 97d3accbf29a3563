// Scan runs: opening the scan page, starting, ending and failing a run,
// one run at a time, and where its pages land.
#include <gtest/gtest.h>

#include "scan_flow_fixture.h"
#include "toolkit/display.h"

namespace vantry {
namespace {

using testing::page_named;
using testing::ScanFlowTest;

TEST_F(ScanFlowTest, OpeningKeepsThePagesAndOffersTheirReview) {
  // The notice set before leaving is cleared when the scan page is reopened, but the captured page
  // is kept, nothing is under review, and the fixture's only scanner, "test:0", is the one chosen.
  scan_pages({"old"});
  root->notice = Notice{"Text copied", "x", true};
  handle(*root, ShowDashboard{});
  handle(*root, OpenScan{});
  EXPECT_EQ(page_texts(), std::vector<std::string>{"old"});
  EXPECT_FALSE(root->current_page.has_value());
  EXPECT_FALSE(root->notice.has_value());
  EXPECT_EQ(root->chosen_scanner, "test:0");
  EXPECT_TRUE(shows("Scan a document"));
  EXPECT_TRUE(shows("1 page waiting — new scans will be added"));
  EXPECT_TRUE(shows("Selected: Test scanner"));
  EXPECT_NE(toolkit::find_button(*root->content, "vantry.scan.start"), nullptr);
  // press() only queues the button's message; step() is needed before the page comes under review.
  ASSERT_TRUE(press("vantry.scan.review"));
  step();
  ASSERT_TRUE(root->current_page.has_value());
  EXPECT_EQ(current_text(), "old");
  EXPECT_TRUE(shows("Scanned document"));
}

TEST_F(ScanFlowTest, AnEmptyDocumentOffersNoReview) {
  // With no pages there is nothing to review or start over, so neither button is offered.
  scan_pages({});
  EXPECT_TRUE(shows("No pages captured yet"));
  EXPECT_EQ(toolkit::find_button(*root->content, "vantry.scan.review"), nullptr);
  EXPECT_EQ(toolkit::find_button(*root->content, "vantry.scan.new"), nullptr);
}

TEST_F(ScanFlowTest, AScanRunsOnItsThreadAndAFailureKeepsThePages) {
  scan_pages({"kept"});
  // ScanAnother goes back from the review to the setup view, which counts the page already kept.
  handle(*root, ScanAnother{});
  EXPECT_TRUE(shows("1 page waiting — new scans will be added"));
  ASSERT_TRUE(press("vantry.scan.start"));
  step();
  EXPECT_TRUE(root->scanning);
  // One page is kept, so the run that has just started is for page 2.
  EXPECT_TRUE(shows("Scanning page 2…"));
  EXPECT_NE(toolkit::find_button(*root->content, "vantry.scan.stop"), nullptr);
  EXPECT_EQ(toolkit::find_button(*root->content, "vantry.scan.start"), nullptr);
  // The job is captured but not yet run, so its name can be checked before settle() runs the fake
  // scanner, which fails.
  EXPECT_EQ(runner->names(), std::vector<std::string>{"orva-scan-document"});
  settle();  // the fake scanner fails
  EXPECT_FALSE(root->scanning);
  ASSERT_TRUE(root->notice.has_value());
  EXPECT_EQ(root->notice->title, "Could not scan this page");
  EXPECT_EQ(page_texts(), std::vector<std::string>{"kept"});
  EXPECT_NE(toolkit::find_button(*root->content, "vantry.scan.start"), nullptr);
}

TEST_F(ScanFlowTest, WithoutAScannerThereIsNothingToStart) {
  // With an empty scanner list no scanner is chosen, and even a direct StartScan queues no job.
  service->scanner_list = std::vector<printing::ScannerDevice>{};
  scan_pages({});
  EXPECT_FALSE(root->chosen_scanner.has_value());
  EXPECT_EQ(toolkit::find_button(*root->content, "vantry.scan.start"), nullptr);
  handle(*root, StartScan{});
  EXPECT_TRUE(runner->jobs.empty());
  EXPECT_TRUE(shows(
      "No scanner is available. Check its cable or network connection, then refresh Vantry."));
}

// Start, leave, come back and press Start again: still one scan, and its
// page lands in the document it was started for, with a notice wherever
// the user is and no change of page.
TEST_F(ScanFlowTest, AScanBelongsToItsDocumentAndRunsOnceAtATime) {
  scan_pages({"old"});
  handle(*root, ScanAnother{});
  handle(*root, StartScan{});
  handle(*root, ShowDashboard{});
  handle(*root, OpenScan{});
  // The run continues after leaving and coming back, and while it does, neither Start nor a new
  // document is offered.
  EXPECT_TRUE(root->scanning);
  EXPECT_EQ(toolkit::find_button(*root->content, "vantry.scan.start"), nullptr);
  EXPECT_EQ(toolkit::find_button(*root->content, "vantry.scan.new"), nullptr);
  handle(*root, StartScan{});
  handle(*root, StartNewDocument{true});
  // A second StartScan and a new-document request while scanning add no job, so there is still a
  // single one.
  EXPECT_EQ(runner->names(), std::vector<std::string>{"orva-scan-document"});
  handle(*root, ShowDashboard{});
  handle(*root, ScanFinished{page_named("late")});
  handle(*root, ScanEnded{printing::ScanStop::done, 1});
  // The late page arrives while the dashboard is shown and is appended to the document the run was
  // started for. Nothing comes under review; the notice offers the review instead.
  EXPECT_EQ(page_texts(), (std::vector<std::string>{"old", "late"}));
  EXPECT_FALSE(root->current_page.has_value());
  EXPECT_TRUE(shows("Page 2 scanned"));
  ASSERT_TRUE(press("vantry.notice.review"));
  step();
  EXPECT_TRUE(shows("Page 2 selected · 2 pages total"));
  EXPECT_EQ(current_text(), "late");
}

TEST_F(ScanFlowTest, AScanRunEndsWithWhatTheScannerSaid) {
  struct Case {
    printing::ScanStop stop;
    std::size_t arrived;
    const char* title;
    const char* detail;
  };
  using printing::ScanStop;
  // The second field of ScanEnded is passed as the pages arrived plus one, so the jam with 2 pages
  // arrived reports sheet 3. One kept page gives the singular "1 page read before is kept".
  const Case cases[] = {
      {ScanStop::feeder_empty, 0, "The feeder is empty.", "Load the pages and try again."},
      {ScanStop::jammed, 2, "The paper jammed at sheet 3",
       "2 pages read before are kept. Clear the jam, then scan the rest."},
      {ScanStop::cancelled, 1, "Scan cancelled", "1 page read before is kept."},
      {ScanStop::no_two_sided, 0, "This scanner has no two-sided unit",
       "Choose Feeder to scan one side of each sheet."},
      {ScanStop::failed, 0, "Could not scan this page",
       "Check that the scanner is connected and the paper is positioned, then try again."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    // The root is remade in each case, so the document always starts with the one "earlier" page
    // and ends with 1 + arrived pages.
    scan_pages({"earlier"});
    handle(*root, ScanAnother{});
    handle(*root, StartScan{});
    for (std::size_t i = 0; i < c.arrived; ++i) handle(*root, ScanFinished{page_named("new")});
    handle(*root, ScanEnded{c.stop, c.arrived + 1});
    EXPECT_FALSE(root->scanning);
    EXPECT_EQ(root->pages.size(), 1 + c.arrived);
    ASSERT_TRUE(root->notice.has_value());
    EXPECT_EQ(root->notice->title, c.title);
    EXPECT_EQ(root->notice->detail, c.detail);
  }
}

// A failure stays on the setup view until the next scan runs; the review
// of that scan's pages does not repeat it.
TEST_F(ScanFlowTest, AnEarlierFailureIsNotShownOnTheNextSuccessfulScan) {
  scan_pages({});
  handle(*root, StartScan{});
  handle(*root, ScanEnded{printing::ScanStop::no_two_sided, 0});
  EXPECT_TRUE(shows("This scanner has no two-sided unit"));
  // The notice from the failed run is cleared by the next run, which succeeds, so neither the
  // notice nor the view repeats it.
  handle(*root, StartScan{});
  handle(*root, ScanFinished{page_named("fine")});
  handle(*root, ScanEnded{printing::ScanStop::done, 1});
  EXPECT_FALSE(root->notice.has_value());
  EXPECT_FALSE(shows("This scanner has no two-sided unit"));
}

TEST_F(ScanFlowTest, WhileScanningTheSettingsAreShownNotOfferedAndProgressIsCounted) {
  scan_pages({"one", "two"});
  handle(*root, ScanAnother{});
  handle(*root, StartScan{});
  // While scanning, the resolution control is replaced by a read-only summary.
  EXPECT_EQ(toolkit::find_control(*root->content, "vantry.scan.resolution"), nullptr);
  EXPECT_TRUE(shows("Quality: 300 dpi"));
  // A different scanner cannot be chosen mid-run, so the choice is ignored.
  handle(*root, ChooseScanner{"other:0"});
  EXPECT_EQ(root->chosen_scanner, "test:0");
  // Two pages are kept, so this run is scanning page 3, and 250 of 1000 fills the one progress bar
  // to 0.25.
  handle(*root, ScanProgress{1, 250, 1000});
  EXPECT_TRUE(shows("Scanning page 3…"));
  std::vector<toolkit::ProgressBar*> bars;
  toolkit::walk(*root->content, [&](toolkit::Widget& widget) {
    if (auto* bar = dynamic_cast<toolkit::ProgressBar*>(&widget)) bars.push_back(bar);
  });
  ASSERT_EQ(bars.size(), 1u);
  EXPECT_DOUBLE_EQ(bars[0]->fraction.value_or(-1), 0.25);
  ASSERT_TRUE(press("vantry.scan.stop"));
  step();
  // Stop sets the shared cancel flag that the scan job reads, and until the run ends the view says
  // it is cancelling.
  EXPECT_TRUE(root->scan_cancel && root->scan_cancel->load());
  EXPECT_TRUE(shows("Cancelling scan…"));
}

TEST_F(ScanFlowTest, AutomationOpensTheScanPageAndChoosesAScanner) {
  make_refreshed_root();
  // The payload is a JSON string in which an escaped NUL separates "scan-device" from the device
  // id "pnm:0".
  const std::string scan_device = std::string("\"scan-device\\u0000") + "pnm:0\"";
  EXPECT_EQ(root->handle_resource_operation(2, "vantry.operation", "\"scan\"").kind,
            toolkit::OperationOutcome::Kind::Handled);
  EXPECT_TRUE(shows("Scan a document"));
  EXPECT_EQ(root->handle_resource_operation(2, "vantry.operation", scan_device).kind,
            toolkit::OperationOutcome::Kind::Handled);
  EXPECT_EQ(root->chosen_scanner, "pnm:0");
  // The scanner's choices are offered to automation under their selection ids.
  auto resources = toolkit::find_control(*root->content, "vantry.scan.resolution");
  ASSERT_NE(resources, nullptr);
  const auto listed = resources->resources();
  ASSERT_EQ(listed.size(), 1u);
  // The resolution control offers automation one resource, its selection; selecting index 2
  // through it sets resolution_choice just as a click would.
  EXPECT_EQ(listed[0].id, "orva.control:vantry.scan.resolution.select");
  EXPECT_EQ(
      resources
          ->handle_resource_operation(1, "orva.ui.segmented.select",
                                      R"({"control":"vantry.scan.resolution.select","index":2})")
          .kind,
      toolkit::OperationOutcome::Kind::Handled);
  EXPECT_EQ(root->resolution_choice->get(), 2u);
}

}  // namespace
}  // namespace vantry
