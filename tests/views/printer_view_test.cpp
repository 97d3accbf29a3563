/*
 * Checks the printer page built from a PrinterQueue: the pause or resume toggle, the untitled
 * status card, the controls card, the ink and toner card with its meters, the header, and how a
 * printer is opened by name. Most tests build the page through the fixture's page helper. They
 * find widgets by control id, card title or type, and press buttons to read the one message each
 * sends on the root's receiver. Tables of cases run in loops under SCOPED_TRACE, so a failing row
 * names itself.
 */
#include "surface/views/pages.h"
#include "view_test.h"

namespace vantry::views_test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

class PrinterViewTest : public ViewTest {
 protected:
  // Returns the page for queue, built against the fixture's root, whose receiver collects the
  // messages that pressed buttons send.
  toolkit::WidgetBox page(const PrinterQueue& queue) { return build_printer_page(*root, queue); }
};

TEST_F(PrinterViewTest, PauseOrResumeFollowsAcceptingAndState) {
  struct Case {
    bool accepting;
    QueueState state;
    const char* label;
    bool resume;
  };
  // The label reads Resume unless the queue is accepting and not stopped. A refusing queue in any
  // state, or an accepting but stopped one, sends enabled true; the other three send enabled
  // false.
  const Case cases[] = {
      {false, QueueState::idle, "Resume printer", true},
      {false, QueueState::processing, "Resume printer", true},
      {false, QueueState::stopped, "Resume printer", true},
      {false, QueueState::unknown, "Resume printer", true},
      {true, QueueState::stopped, "Resume printer", true},
      {true, QueueState::idle, "Pause printer", false},
      {true, QueueState::processing, "Pause printer", false},
      {true, QueueState::unknown, "Pause printer", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.label) + (c.accepting ? " accepting " : " refusing ") +
                 std::to_string(static_cast<int>(c.state)));
    auto built = page(printer("Studio_printer", c.state, c.accepting));
    auto* toggle = toolkit::find_button(*built, "vantry.device.enabled");
    ASSERT_NE(toggle, nullptr);
    EXPECT_EQ(toggle->label, c.label);
    // The message names the queue and asks for the opposite of the label's current state, so
    // pressing Pause sends enabled false.
    const auto sent = press_for<SetPrinterEnabled>(toggle);
    EXPECT_EQ(sent.name, "Studio_printer");
    EXPECT_EQ(sent.enabled, c.resume);
  }
}

// The state, the condition that matters most in words, whether the printer
// answered, and whether it is preferred; the icon names the state too.
TEST_F(PrinterViewTest, StatusCardReadsStateConditionAndPreference) {
  constexpr const char* kSilent =
      "Live details are unavailable. The printer may be asleep or disconnected.";
  struct Case {
    PrinterQueue queue;
    std::vector<std::string> lines;
    toolkit::Tone tone;
  };
  // Lines are every text of the card in order: the state first, then any condition, the
  // unavailable note when live details are missing, and last the preference line.
  const Case cases[] = {
      {studio_printer(), {"Printing", "Preferred printer"}, toolkit::Tone::kBusy},
      {printer("Idle"), {"Ready", "Available to your apps"}, toolkit::Tone::kGood},
      {jammed_printer(),
       {"Paused", "Out of paper — add paper", kSilent, "Available to your apps"},
       toolkit::Tone::kProblem},
      {closed_printer(),
       {"Not accepting new documents", "Available to your apps"},
       toolkit::Tone::kWarning},
      {printer("Busy", QueueState::processing),
       {"Printing", "Available to your apps"},
       toolkit::Tone::kBusy},
      {printer("Gone", QueueState::unknown),
       {"Cannot reach this printer", "Available to your apps"},
       toolkit::Tone::kProblem},
      {unreachable_printer(),
       {"Cannot reach this printer", kSilent, "Available to your apps"},
       toolkit::Tone::kProblem},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.queue.name);
    auto built = page(c.queue);
    auto cards = all_of<toolkit::Card>(*built);
    ASSERT_FALSE(cards.empty());
    EXPECT_TRUE(cards[0]->title.empty());
    EXPECT_THAT(toolkit::texts(*cards[0]), ElementsAreArray(c.lines));
    auto* icon = all_of<toolkit::IconWidget>(*cards[0]).at(0);
    EXPECT_EQ(icon->tone, c.tone);
    // The icon's spoken label repeats the state line, so a screen reader hears the same word that
    // is shown.
    EXPECT_EQ(icon->accessible_label, c.lines.front());
    // The first text of the card is the state, set as a heading of size 21.
    auto* status = all_of<toolkit::Text>(*cards[0]).at(0);
    EXPECT_EQ(status->size, 21);
    EXPECT_EQ(status->style, toolkit::TextStyle::Heading);
  }
}

TEST_F(PrinterViewTest, PreferredPrinterOffersNoMakePreferred) {
  auto preferred = page(studio_printer());
  EXPECT_EQ(toolkit::find_button(*preferred, "vantry.device.default"), nullptr);
  // A preferred printer's controls are exactly four buttons in this order, with nothing between
  // the toggle and the test page.
  EXPECT_THAT(button_ids(*find_card(*preferred, "Printer controls")),
              ElementsAre("vantry.device.enabled", "vantry.device.test-page", "vantry.device.queue",
                          "vantry.device.diagnostics"));

  auto other = page(closed_printer());
  auto* controls = find_card(*other, "Printer controls");
  ASSERT_NE(controls, nullptr);
  EXPECT_THAT(button_labels(*controls),
              ElementsAre("Resume printer", "Make preferred", "Print a test page",
                          "View print queue", "Check printer"));
  // Make preferred sends the queue name of the page's own printer, here the closed printer's.
  EXPECT_EQ(press_for<MakePreferred>(*other, "vantry.device.default").name, "Lobby_printer");
}

TEST_F(PrinterViewTest, ControlsLeadToQueueAndDiagnostics) {
  auto built = page(studio_printer());
  // Queue, diagnostics and back carry no data, so comparing the variant index is enough; the test
  // page message must also name its printer.
  EXPECT_EQ(press(*built, "vantry.device.queue")->index(), AppMessage(ShowQueue{}).index());
  EXPECT_EQ(press(*built, "vantry.device.diagnostics")->index(),
            AppMessage(ShowDiagnostics{}).index());
  EXPECT_EQ(press(*built, "vantry.back")->index(), AppMessage(ShowDashboard{}).index());
  EXPECT_EQ(press_for<PrintTestPage>(*built, "vantry.device.test-page").name,
            studio_printer().name);
}

TEST_F(PrinterViewTest, SuppliesShowEveryMeterInOrder) {
  auto queue = studio_printer();
  queue.supplies =
      std::vector{supply("Black", 72), supply("Cyan", std::nullopt), supply("Yellow", 100)};
  auto built = page(queue);
  auto* supplies = find_card(*built, "Ink and toner");
  ASSERT_NE(supplies, nullptr);
  // An unknown level (IPP -1, -2 or -3) is words without a bar, never empty.
  EXPECT_THAT(toolkit::texts(*supplies),
              ElementsAre("Ink and toner", "Black: 72% remaining", "Black level",
                          "Cyan: level unknown", "Yellow: 100% remaining", "Yellow level"));
  const auto bars = all_of<toolkit::ProgressBar>(*supplies);
  // The unknown Cyan level gives words only, so three supplies make two bars: 72 becomes the
  // fraction 0.72 and 100 becomes 1.0.
  ASSERT_EQ(bars.size(), 2u);
  EXPECT_DOUBLE_EQ(bars[0]->fraction.value_or(-1), 0.72);
  EXPECT_DOUBLE_EQ(bars[1]->fraction.value_or(-1), 1.0);
}

TEST_F(PrinterViewTest, NoSupplyReportsSaySo) {
  // Neither fixture printer reports supplies, so the card keeps its title and shows one sentence
  // in place of meters.
  for (const auto& queue : {jammed_printer(), closed_printer()}) {
    SCOPED_TRACE(queue.name);
    auto built = page(queue);
    auto* supplies = find_card(*built, "Ink and toner");
    ASSERT_NE(supplies, nullptr);
    EXPECT_THAT(toolkit::texts(*supplies),
                ElementsAre("Ink and toner", "This printer does not report supply levels."));
  }
}

TEST_F(PrinterViewTest, HeaderUsesTheDisplayName) {
  auto queue = jammed_printer();
  // As expected below, the double underscore and the hyphen each read as one space in the header,
  // and the trailing underscore is dropped.
  queue.name = "Office__Laser-2_";
  auto built = page(queue);
  // The page is a three-item row whose middle item limits a scrolling frame to a width of 920.
  EXPECT_TRUE(framed_at(*built, 920));
  const auto shown = toolkit::texts(*built);
  ASSERT_GE(shown.size(), 3u);
  EXPECT_THAT(std::vector(shown.begin(), shown.begin() + 3),
              ElementsAre("Vantry", "Office Laser 2", "Status, supplies, and controls"));
  // The queue name itself travels in the messages.
  EXPECT_EQ(press_for<SetPrinterEnabled>(*built, "vantry.device.enabled").name, "Office__Laser-2_");
}

TEST_F(PrinterViewTest, OpensThePrinterWhoseNameMatchesExactly) {
  auto lower = printer("office", QueueState::stopped);
  auto upper = printer("Office", QueueState::processing);
  // The two queues differ only in case. The stopped one would show Paused, so seeing Printing and
  // no Paused proves the exact match picked the processing one.
  root->snapshot->printers = std::vector{lower, upper};
  handle(*root, ShowPrinter{"Office"});
  EXPECT_TRUE(toolkit::shows_text(*root->content, "Office"));
  EXPECT_TRUE(toolkit::shows_text(*root->content, "Printing"));
  EXPECT_FALSE(toolkit::shows_text(*root->content, "Paused"));
}

// Each bar in the supply's own colour (the first of a multi-colour one),
// its level in words for a screen reader; a colour that is no colour gives
// the theme's.
TEST_F(PrinterViewTest, SupplyBarsTakeTheirOwnColourAndSayTheirLevel) {
  auto queue = printer("Colour_printer");
  // Photo lists two colours back to back and only the first is used. Magenta is not a hash colour,
  // so its bar gets an empty colour and takes the theme's.
  queue.supplies = std::vector<MarkerSupply>{
      {"Cyan", "#00FFFF", 48}, {"Photo", "#FF00FF#FFFF00", 20}, {"Odd", "magenta", 70}};
  auto built = page(queue);
  const auto bars = all_of<toolkit::ProgressBar>(*built);
  ASSERT_EQ(bars.size(), 3u);
  EXPECT_EQ(bars[0]->colour, "#00FFFF");
  EXPECT_EQ(bars[0]->accessible_label, "Cyan level");
  EXPECT_EQ(bars[0]->accessible_value, "48% remaining");
  EXPECT_EQ(bars[1]->colour, "#FF00FF");
  EXPECT_EQ(bars[2]->colour, "");
}

}  // namespace
}  // namespace vantry::views_test
