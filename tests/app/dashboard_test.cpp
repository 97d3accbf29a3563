/*
 * Tests the dashboard page that build_dashboard makes from a root, a snapshot and an optional
 * notice. It covers what the printer, document and scanner cards say in each state, how a failed
 * list differs from an empty one, which message each button posts, and how a long printer list is
 * cut down until the user asks for all of it. The fixture keeps one root across builds and
 * replaces the page on every build. has() searches the whole page for a text.
 */
#include <gtest/gtest.h>

#include "root_fixture.h"
#include "surface/views/dashboard.h"
#include "toolkit/display.h"

namespace vantry {
namespace {

using printing::JobState;
using testing::job;
using testing::printer;
using testing::supply;

// Builds pages straight from the snapshot field with no refresh. A root with empty Services is
// made on the first build unless one exists, then reused, so root state such as all_printers
// carries from one build to the next.
class DashboardTest : public testing::RootTest {
 protected:
  toolkit::Widget& build(const std::optional<Notice>& notice = std::nullopt) {
    if (!root) root = Vantry::without_refresh(Services{});
    page = build_dashboard(*root, snapshot, notice);
    return *page;
  }
  bool has(std::string_view text) { return toolkit::shows_text(*page, text); }

  ServiceSnapshot snapshot = testing::empty_snapshot();
  toolkit::WidgetBox page;
};

// The card shows the lowest known level, 64 out of 72 and 64. A printer whose only supply has no
// level says its levels are unavailable. Open buttons are named vantry.device.open. plus the queue
// name.
TEST_F(DashboardTest, PrinterCardShowsTheLowestSupply) {
  auto with_levels = printer("Studio_printer");
  with_levels.supplies = std::vector{supply("Black", 72), supply("Cyan", 64)};
  auto without_levels = printer("Office");
  without_levels.supplies = std::vector{supply("Black", std::nullopt)};
  snapshot.printers = std::vector{with_levels, without_levels};
  build();
  EXPECT_TRUE(has("Lowest supply: 64% remaining"));
  EXPECT_TRUE(has("Lowest supply level"));
  EXPECT_TRUE(has("Supply levels unavailable"));
  EXPECT_NE(toolkit::find_button(*page, "vantry.device.open.Studio_printer"), nullptr);
  EXPECT_NE(toolkit::find_button(*page, "vantry.device.open.Office"), nullptr);
  EXPECT_GE(toolkit::count_type(*page, "Card"),
            2u + 2u);  // printers, recent documents, device help
}

// A printer the print system could not reach reads so, instead of
// "Printing" with old supply levels that look current; an unknown level is
// never the lowest.
TEST_F(DashboardTest, PrinterThatDidNotAnswerSaysSo) {
  // A queue that did not respond reads as unreachable even though its state is processing.
  auto gone = printer("Gone", printing::QueueState::processing);
  gone.responded = false;
  gone.supplies = std::vector{supply("Black", 40), supply("Cyan", std::nullopt)};
  snapshot.printers = std::vector{gone, printer("Here")};
  build();
  EXPECT_TRUE(has("Cannot reach this printer"));
  EXPECT_FALSE(has("Printing"));
  EXPECT_TRUE(has("Live details are unavailable. The printer may be asleep or disconnected."));
  // Only known levels compete, so 40 is lowest and the unknown Cyan is not counted as 0.
  EXPECT_TRUE(has("Lowest supply: 40% remaining"));
  EXPECT_FALSE(has("Lowest supply: 0% remaining"));
  EXPECT_TRUE(has("Ready"));
}

// Two of the three documents are active, one pending and one processing. The card shows First, the
// first active one in list order, even though Second is the one processing.
TEST_F(DashboardTest, OnlyTheFirstActiveDocumentGetsTheCard) {
  snapshot.documents =
      std::vector{job("Office-3", JobState::completed), job("Office-4", JobState::pending, "First"),
                  job("Office-5", JobState::processing, "Second")};
  build();
  EXPECT_TRUE(has("2 documents are active"));
  EXPECT_TRUE(has("Waiting to print"));
  EXPECT_TRUE(has("First"));
  EXPECT_FALSE(has("Second"));
  EXPECT_TRUE(has("Sent to Office"));
  EXPECT_TRUE(has("Review what printed and quickly print a retained job again."));
}

// With no page counts the card shows Page 1 of 1 and an empty progress bar.
TEST_F(DashboardTest, DocumentWithoutPageInformationShowsPageOneOfOne) {
  snapshot.documents = std::vector{job("Office-4", JobState::processing)};
  build();
  EXPECT_TRUE(has("Page 1 of 1"));
  EXPECT_TRUE(has("Document 4"));
  EXPECT_TRUE(has("Completed documents will appear here."));
  toolkit::ProgressBar* bar = nullptr;
  // walk visits every widget and keeps the last ProgressBar it meets; the assertion needs only
  // one.
  toolkit::walk(*page, [&](toolkit::Widget& widget) {
    if (auto* found = dynamic_cast<toolkit::ProgressBar*>(&widget)) bar = found;
  });
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->fraction, 0.0);
  EXPECT_EQ(bar->accessible_label, "Current document progress");
}

// The same fixture builds twice, first with an empty printer list and then with the list replaced
// by an error. The error hides the empty-state text, the printers heading and the refresh button,
// and offers a service retry instead.
TEST_F(DashboardTest, EmptyPrinterListAndPrinterErrorDiffer) {
  build();
  EXPECT_TRUE(has("No printers added"));
  EXPECT_TRUE(has("Your printers"));
  EXPECT_NE(toolkit::find_button(*page, "vantry.discover.empty"), nullptr);

  snapshot.printers = std::unexpected(std::string("down"));
  build();
  EXPECT_FALSE(has("No printers added"));
  EXPECT_FALSE(has("Your printers"));
  EXPECT_EQ(toolkit::find_button(*page, "vantry.refresh"), nullptr);
  EXPECT_TRUE(has("Printers couldn't be checked"));
  EXPECT_NE(toolkit::find_button(*page, "vantry.service.retry"), nullptr);
}

// With documents and scanners failed, both their cards go away while device help stays. One
// message names both failures and says that nothing saved was removed.
TEST_F(DashboardTest, FailedDocumentsDropTheirCards) {
  snapshot.documents = std::unexpected(std::string("down"));
  snapshot.scanners = std::unexpected(std::string("down"));
  build();
  EXPECT_FALSE(has("Recent documents"));
  EXPECT_TRUE(has("Device help"));
  EXPECT_FALSE(has("Scan a document"));
  EXPECT_TRUE(has("Some information needs refreshing"));
  EXPECT_TRUE(has("Some device information couldn't be checked"));
  EXPECT_TRUE(
      has("Vantry couldn't get documents or scanners right now. Your saved devices and documents "
          "have not "
          "been removed."));
}

// Only the first scanner in the list is named.
TEST_F(DashboardTest, ScannerCardNamesTheFirstScanner) {
  snapshot.scanners =
      std::vector<printing::ScannerDevice>{{"test:0", "Flatbed one"}, {"test:1", "Other"}};
  build();
  EXPECT_TRUE(has("Flatbed one is ready"));
  EXPECT_FALSE(has("Other is ready"));
}

TEST_F(DashboardTest, NoticeShowsAsABannerOfItsKind) {
  // A notice whose success flag is false becomes a problem banner; walk keeps the last Banner
  // found.
  build(Notice{"Could not pause printer",
               "Nothing changed. Check the printer connection and try again.", false});
  toolkit::Banner* banner = nullptr;
  toolkit::walk(*page, [&](toolkit::Widget& widget) {
    if (auto* found = dynamic_cast<toolkit::Banner*>(&widget)) banner = found;
  });
  ASSERT_NE(banner, nullptr);
  EXPECT_EQ(banner->kind, toolkit::BannerKind::kProblem);
  EXPECT_TRUE(banner->theme.is_dark);
  EXPECT_EQ(banner->title, "Could not pause printer");
}

TEST_F(DashboardTest, ButtonsSendTheirMessages) {
  snapshot.printers = std::vector{printer("Office")};
  snapshot.scanners = std::vector<printing::ScannerDevice>{{"test:0", "Flatbed"}};
  build();
  // Each pair is a button id and the variant index of the message its press must post; exactly one
  // message is read after each press.
  const std::pair<const char*, std::size_t> cases[] = {
      {"vantry.add", 5},
      {"vantry.print", 15},
      {"vantry.refresh", 0},
      {"vantry.device.open.Office", 8},
      {"vantry.scan.open", 19},
      {"vantry.history.open", 3},
      {"vantry.diagnostics.open", 4},
  };
  for (const auto& [id, index] : cases) {
    ASSERT_TRUE(toolkit::press(*page, id)) << id;
    auto message = root->receiver.try_recv();
    ASSERT_TRUE(message.has_value()) << id;
    EXPECT_EQ(message->index(), index) << id;
  }
}

// A site's print server lists its first printers, those that need someone
// before the rest, and offers the others on request.
TEST_F(DashboardTest, ALargeServerListsItsFirstPrintersAndThoseNeedingSomeone) {
  std::vector<printing::PrinterQueue> printers;
  for (int i = 0; i < 30; ++i) printers.push_back(printer("Floor_" + std::to_string(i)));
  // Floor_25 is stopped and so needs someone; it is listed even though it lies past the first
  // printers.
  printers[25] = printer("Floor_25", printing::QueueState::stopped);
  snapshot.printers = printers;
  build();
  const auto opened = [&](const std::string& name) {
    return toolkit::find_button(*page, "vantry.device.open." + name) != nullptr;
  };
  // Floor_0 to Floor_10 plus Floor_25 make twelve shown, and 30 minus 12 leaves the 18 in the
  // count.
  EXPECT_TRUE(opened("Floor_25"));
  EXPECT_TRUE(opened("Floor_0"));
  EXPECT_TRUE(opened("Floor_10"));
  EXPECT_FALSE(opened("Floor_11"));
  EXPECT_TRUE(has("18 more printers"));
  ASSERT_TRUE(toolkit::press(*page, "vantry.printers.all"));
  auto message = root->receiver.try_recv();
  ASSERT_TRUE(message.has_value());
  // Handling the message makes the root show all printers. build_dashboard is called directly with
  // the same root, so all 30 appear and the button is gone.
  handle(*root, *message);
  page = build_dashboard(*root, snapshot, std::nullopt);
  for (int i = 0; i < 30; ++i) EXPECT_TRUE(opened("Floor_" + std::to_string(i))) << i;
  EXPECT_EQ(toolkit::find_button(*page, "vantry.printers.all"), nullptr);

  // Up to the limit, every printer in the print system's order.
  snapshot.printers->resize(12);
  // all_printers is reset by hand because the root from the earlier builds is kept. Twelve
  // printers fit without cutting, so no show-all button appears.
  root->all_printers = false;
  build();
  for (int i = 0; i < 12; ++i) EXPECT_TRUE(opened("Floor_" + std::to_string(i))) << i;
  EXPECT_EQ(toolkit::find_button(*page, "vantry.printers.all"), nullptr);
}

}  // namespace
}  // namespace vantry
