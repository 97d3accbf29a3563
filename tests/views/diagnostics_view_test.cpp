/*
 * Checks the diagnostics page built from the test root and its service snapshot. Each test edits
 * root->snapshot, rebuilds with build_diagnostics_page and reads back texts, cards and buttons.
 * The connection check card counts responding printers, printers reporting supply levels and
 * scanners. Printer cards list conditions and supply meters, and a failed snapshot slot (kFailed)
 * adds an explanatory notice with a retry button. A pressed button returns an AppMessage, and the
 * test compares its variant index with the expected message's.
 */
#include "surface/views/pages.h"
#include "view_test.h"

namespace vantry::views_test {
namespace {

using ::testing::ElementsAre;
using Strings = std::vector<std::string>;

class DiagnosticsViewTest : public ViewTest {
 protected:
  // The page is built from the snapshot as it is at the moment of the call, so a test must call
  // this again after changing root->snapshot.
  toolkit::WidgetBox page() { return build_diagnostics_page(*root, *root->snapshot); }

  // The texts of the connection check card's body, without its action.
  Strings connection_texts(toolkit::Widget& built) {
    auto* card = find_card(built, "Connection check");
    // A missing card or an empty body gives an empty list, so the comparison fails with a readable
    // difference instead of dereferencing null.
    if (!card || !card->body) return {};
    return toolkit::texts(*card->body);
  }
};

TEST_F(DiagnosticsViewTest, ConnectionCheckCountsDevices) {
  struct Case {
    const char* name;
    ServiceSnapshot snapshot;
    Strings lines;
  };
  // Each case copies the sample and replaces one slot, so its counts differ from the sample only
  // by that change.
  auto one_of_two = sample_snapshot();
  one_of_two.printers = std::vector{studio_printer(), jammed_printer()};
  auto unreachable = sample_snapshot();
  unreachable.printers = std::vector{studio_printer(), unreachable_printer()};
  auto lone = sample_snapshot();
  lone.printers = std::vector{studio_printer()};
  lone.scanners = std::vector{scanner(), scanner()};
  // In "one of two" the jammed printer has responded false and no supplies, giving 1 of 2
  // responded and 1 reporting levels. In "unreachable" the lost printer did not respond but still
  // has supplies, giving 1 of 2 responded and 2 reporting, so the two counts are kept apart.
  // "lone" checks the singular printer and plural scanners wording.
  const Case cases[] = {
      {"sample",
       sample_snapshot(),
       {"2 of 3 printers responded", "2 printers report ink or toner levels",
        "1 scanner available"}},
      {"one of two",
       one_of_two,
       {"1 of 2 printers responded", "1 printer reports ink or toner levels",
        "1 scanner available"}},
      {"unreachable",
       unreachable,
       {"1 of 2 printers responded", "2 printers report ink or toner levels",
        "1 scanner available"}},
      {"lone",
       lone,
       {"1 of 1 printer responded", "1 printer reports ink or toner levels",
        "2 scanners available"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    root->snapshot = c.snapshot;
    auto built = page();
    EXPECT_EQ(connection_texts(*built), c.lines);
  }
}

TEST_F(DiagnosticsViewTest, MissingPrintersReadAsNoneAndAreExplained) {
  // With printers failed, the counts read zero rather than disappearing, and the notice and "Try
  // again" follow in the same card body.
  root->snapshot->printers = kFailed;
  auto built = page();
  EXPECT_EQ(connection_texts(*built),
            (Strings{"0 of 0 printers responded", "0 printers report ink or toner levels",
                     "1 scanner available", "Printers couldn't be checked",
                     "Vantry couldn't get printers right now. Your saved devices and documents "
                     "have not been removed.",
                     "Try again"}));
  // With no printer list there are no printer cards, so no device button exists.
  EXPECT_EQ(toolkit::find_button(*built, "vantry.diagnostics.device"), nullptr);
  // Only the variant index of the returned message is compared, not its contents.
  EXPECT_EQ(press(*built, "vantry.service.retry")->index(), AppMessage(Refresh{}).index());
}

TEST_F(DiagnosticsViewTest, OnlyPrintersAndScannersAreReported) {
  // A failed document list alone adds no retry here, because this page reports only printers and
  // scanners.
  root->snapshot->documents = kFailed;
  auto built = page();
  EXPECT_EQ(toolkit::find_button(*built, "vantry.service.retry"), nullptr);
  root->snapshot->scanners = kFailed;
  root->snapshot->printers = kFailed;
  built = page();
  // With both device slots failed, the notice title becomes general and the body names both kinds.
  EXPECT_TRUE(toolkit::shows_text(*built, "Some device information couldn't be checked"));
  EXPECT_TRUE(toolkit::shows_text(*built,
                                  "Vantry couldn't get printers or scanners right now. Your saved "
                                  "devices and documents have not been removed."));
}

TEST_F(DiagnosticsViewTest, PrinterCardExplainsTheFirstThreeConditions) {
  root->snapshot->printers = std::vector{studio_printer(), jammed_printer()};
  auto built = page();
  // jammed_printer carries four state reasons. The card explains only the first three, including
  // the mixed-case jam reason, and leaves out toner-low, the fourth.
  auto* card = find_card(*built, "Office Laser");
  ASSERT_NE(card, nullptr);
  // The card has no header action, even though "Open printer controls" appears among its texts.
  EXPECT_EQ(card->action, nullptr);
  EXPECT_THAT(
      toolkit::texts(*card),
      ElementsAre("Office Laser", "Paused",
                  "Live details are unavailable. The printer may be asleep or disconnected.",
                  "Add paper to continue.", "Clear the paper jam, then resume the printer.",
                  "Close the printer cover.", "Open printer controls"));
}

TEST_F(DiagnosticsViewTest, PrinterCardShowsLevelsOfTheFirstSixSupplies) {
  auto queue = printer("Studio_printer");
  // Of eight supplies, S1 and S2 have no level and S7 and S8 lie past the sixth. Only S3 to S6
  // appear, each as a text line plus a meter label. The unlevelled supplies still take two of the
  // six places.
  queue.supplies = std::vector{
      supply("S1", std::nullopt), supply("S2", std::nullopt), supply("S3", 30), supply("S4", 40),
      supply("S5", 50),           supply("S6", 60),           supply("S7", 70), supply("S8", 80)};
  root->snapshot->printers = std::vector{queue};
  auto built = page();
  auto* card = find_card(*built, "Studio printer");
  ASSERT_NE(card, nullptr);
  EXPECT_THAT(toolkit::texts(*card),
              ElementsAre("Studio printer", "Ready",
                          "The printer answered the latest status check.", "S3: 30% remaining",
                          "S3 level", "S4: 40% remaining", "S4 level", "S5: 50% remaining",
                          "S5 level", "S6: 60% remaining", "S6 level", "Open printer controls"));
}

// The scheduler said "processing" for a printer whose device is gone; the
// card must not claim it answered.
TEST_F(DiagnosticsViewTest, PrinterThatDidNotAnswerIsNotCountedAsResponding) {
  // This printer has the studio printer's "processing" state but responded false. The card must
  // say it cannot be reached, yet still list the supply levels it holds.
  root->snapshot->printers = std::vector{unreachable_printer()};
  auto built = page();
  auto* card = find_card(*built, "Lost printer");
  ASSERT_NE(card, nullptr);
  EXPECT_THAT(
      toolkit::texts(*card),
      ElementsAre("Lost printer", "Cannot reach this printer",
                  "Live details are unavailable. The printer may be asleep or disconnected.",
                  "Black: 72% remaining", "Black level", "Cyan: 64% remaining", "Cyan level",
                  "Magenta: 58% remaining", "Magenta level", "Yellow: 9% remaining", "Yellow level",
                  "Open printer controls"));
  // The same printer also counts as not responding in the connection check.
  EXPECT_EQ(connection_texts(*built).front(), "0 of 1 printer responded");
}

TEST_F(DiagnosticsViewTest, PrinterCardsFollowSnapshotOrderAndOpenTheirPrinter) {
  // The office printer reports an empty supply list, the lobby printer none.
  (*root->snapshot->printers)[1].supplies = std::vector<MarkerSupply>{};
  auto built = page();
  const Strings names = {"Studio_printer", "Office_Laser", "Lobby_printer"};
  const Strings titles = {"Studio printer", "Office Laser", "Lobby printer"};
  EXPECT_EQ(count_cards(*built, titles), 3u);
  for (std::size_t i = 0; i < names.size(); ++i) {
    SCOPED_TRACE(names[i]);
    // The i-th "vantry.diagnostics.device" button must open the i-th printer, tying button order
    // to snapshot order.
    EXPECT_EQ(press_for<ShowPrinter>(*built, "vantry.diagnostics.device", i).name, names[i]);
  }
  // Empty supply lists and absent ones show no meters.
  for (const char* title : {"Office Laser", "Lobby printer"}) {
    ASSERT_NE(find_card(*built, title), nullptr) << title;
    EXPECT_EQ(toolkit::count_type(*find_card(*built, title), "ProgressBar"), 0u) << title;
  }
  // The studio printer's four ink levels give four meters.
  EXPECT_EQ(toolkit::count_type(*find_card(*built, "Studio printer"), "ProgressBar"), 4u);
}

TEST_F(DiagnosticsViewTest, ScannerCardDependsOnScanners) {
  struct Case {
    const char* name;
    // A Slot holds either a list or a failure; an empty list and a failure are expected to read
    // the same.
    Slot<printing::ScannerDevice> scanners;
    const char* body;
    const char* id;
    const char* label;
    std::size_t variant;
  };
  const Case cases[] = {
      {"one", std::vector{scanner()}, "Your scanner is available for a new document.",
       "vantry.diagnostics.scan", "Start scanning", AppMessage(OpenScan{}).index()},
      {"none", std::vector<printing::ScannerDevice>{},
       "No scanner was found. Check its cable or network connection, then refresh.",
       "vantry.diagnostics.refresh", "Check again", AppMessage(Refresh{}).index()},
      {"error", kFailed,
       "No scanner was found. Check its cable or network connection, then refresh.",
       "vantry.diagnostics.refresh", "Check again", AppMessage(Refresh{}).index()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    root->snapshot->scanners = c.scanners;
    auto built = page();
    auto* card = find_card(*built, "Scanner");
    ASSERT_NE(card, nullptr);
    EXPECT_THAT(toolkit::texts(*card), ElementsAre("Scanner", c.body, c.label));
    auto* action = dynamic_cast<toolkit::Button*>(card->action.get());
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->id, c.id);
    // The pressed action must give OpenScan when a scanner exists and Refresh otherwise.
    EXPECT_EQ(press(action)->index(), c.variant);
  }
}

TEST_F(DiagnosticsViewTest, BothCheckAgainButtonsRefresh) {
  // With no scanners, the connection card's and the scanner card's "Check again" share one id, so
  // they are found as occurrences 0 and 1.
  root->snapshot->scanners = std::vector<printing::ScannerDevice>{};
  auto built = page();
  for (std::size_t occurrence : {0u, 1u}) {
    auto* button = toolkit::find_button(*built, "vantry.diagnostics.refresh", occurrence);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->label, "Check again");
    press_for<Refresh>(button);
  }
  // There must be no third occurrence.
  EXPECT_EQ(toolkit::find_button(*built, "vantry.diagnostics.refresh", 2), nullptr);
}

TEST_F(DiagnosticsViewTest, PageReadsTopToBottom) {
  root->snapshot->printers = std::vector<PrinterQueue>{};
  auto built = page();
  EXPECT_TRUE(framed_at(*built, 920));
  // With an empty printer list there are no printer cards, so the page runs header, connection
  // check, then scanner card.
  EXPECT_THAT(
      toolkit::texts(*built),
      ElementsAre("Vantry", "Device help", "Useful checks without printer jargon",
                  "Connection check", "0 of 0 printers responded",
                  "0 printers report ink or toner levels", "1 scanner available", "Check again",
                  "Scanner", "Your scanner is available for a new document.", "Start scanning"));
  EXPECT_EQ(press(*built, "vantry.back")->index(), AppMessage(ShowDashboard{}).index());
}

}  // namespace
}  // namespace vantry::views_test
