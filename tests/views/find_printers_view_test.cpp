/*
 * Checks the add-a-printer page built from a DiscoveryView. The view is nullopt while the search
 * runs, an error string when it failed, or the list of found printers. Each test builds the page
 * for one such state, reads its texts and button ids, and presses buttons to get FindPrinters or
 * AddPrinter messages.
 */
#include "surface/views/pages.h"
#include "view_test.h"

namespace vantry::views_test {
namespace {

using printing::DiscoveredPrinter;
using ::testing::ElementsAre;
using Found = std::vector<DiscoveredPrinter>;

class FindPrintersViewTest : public ViewTest {
 protected:
  toolkit::WidgetBox page(const DiscoveryView& discovery) {
    return build_find_printers_page(*root, discovery);
  }
};

TEST_F(FindPrintersViewTest, SearchingShowsAnIndeterminateBar) {
  // nullopt stands for a search still in progress.
  auto built = page(std::nullopt);
  EXPECT_TRUE(framed_at(*built, 1120));
  auto* card = find_card(*built, "Looking nearby");
  ASSERT_NE(card, nullptr);
  auto bars = all_of<toolkit::ProgressBar>(*card);
  ASSERT_EQ(bars.size(), 1u);
  // An empty fraction is what makes the bar indeterminate.
  EXPECT_FALSE(bars[0]->fraction.has_value());
  EXPECT_EQ(bars[0]->accessible_label, "Finding nearby printers");
  // While searching, the only button is the way back; no retry is offered yet.
  EXPECT_THAT(button_ids(*built), ElementsAre("vantry.back"));
}

TEST_F(FindPrintersViewTest, FailedAndEmptySearchesOfferToSearchAgain) {
  struct Case {
    const char* name;
    DiscoveryView discovery;
    const char* title;
    const char* body;
    const char* label;
  };
  // A failure and an empty result share one layout and one retry id; only the title, body and
  // button label differ.
  const Case cases[] = {
      {"failed", DiscoveryView(std::string("avahi: daemon not running")),
       "Could not search right now", "Check your network connection and try again.", "Try again"},
      {"empty", DiscoveryView(Found{}), "No printers found",
       "Make sure the printer is awake and connected to the same network, then search again.",
       "Search again"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto built = page(c.discovery);
    EXPECT_THAT(toolkit::texts(*built),
                ElementsAre("Vantry", "Add a printer", "Nearby printers appear automatically",
                            c.title, c.body, c.label));
    auto* retry = toolkit::find_button(*built, "vantry.discover.retry");
    ASSERT_NE(retry, nullptr);
    EXPECT_EQ(retry->label, c.label);
    // The button follows the card rather than sitting inside it.
    EXPECT_TRUE(toolkit::buttons(*find_card(*built, c.title)).empty());
    press_for<FindPrinters>(retry);
  }
}

TEST_F(FindPrintersViewTest, PrinterWithoutLocationIsNearby) {
  // With no location, the card shows "Nearby" in its place.
  const DiscoveredPrinter office{"ipp://office.local:631/ipp/print", "Office laser", std::nullopt,
                                 std::nullopt};
  auto built = page(DiscoveryView(Found{office}));
  auto* card = find_card(*built, "Office laser");
  ASSERT_NE(card, nullptr);
  EXPECT_THAT(toolkit::texts(*card), ElementsAre("Office laser", "Ready to add", "Nearby", "Add"));
  // The add button's id ends in the displayed name, spaces included.
  auto* add = toolkit::find_button(*built, "vantry.discover.add.Office laser");
  ASSERT_NE(add, nullptr);
  EXPECT_EQ(add->icon, toolkit::Icon::kAdd);
  EXPECT_EQ(press_for<AddPrinter>(add).printer, office);
}

// A printer that already has a queue is not offered again: pressing "Add"
// would only make a second queue for it.
TEST_F(FindPrintersViewTest, AlreadyAddedPrinterIsNotOfferedAgain) {
  // Lobby is expected to count as already added while Hall is not. Lobby's card shows its location
  // but offers no Add button.
  const DiscoveredPrinter lobby{"ipp://127.0.0.1:8000/ipp/print", "Lobby", "Ground floor", "Lobby"};
  const DiscoveredPrinter hall{"ipp://127.0.0.1:8001/ipp/print", "Hall", std::nullopt,
                               std::nullopt};
  auto built = page(DiscoveryView(Found{lobby, hall}));
  auto* card = find_card(*built, "Lobby");
  ASSERT_NE(card, nullptr);
  EXPECT_THAT(toolkit::texts(*card), ElementsAre("Lobby", "Already added", "Ground floor"));
  EXPECT_EQ(toolkit::find_button(*built, "vantry.discover.add.Lobby"), nullptr);
  EXPECT_NE(toolkit::find_button(*built, "vantry.discover.add.Hall"), nullptr);
}

TEST_F(FindPrintersViewTest, FoundPrintersKeepServiceOrderAndNames) {
  // The order is not alphabetical, so any sorting by the page would show up in the checks below.
  const Found found = {
      {"ipps://b.local/ipp/print", "Studio_printer-2", std::string("Second floor"), std::nullopt},
      {"ipp://a.local/ipp/print", "Atelier", std::nullopt, std::nullopt},
      {"ipp://c.local/ipp/print", "Hall", std::string("By the stairs"), std::nullopt},
  };
  auto built = page(DiscoveryView(found));
  // Names are shown as the network gives them, not reworded.
  EXPECT_THAT(
      toolkit::texts(*built),
      ElementsAre("Vantry", "Add a printer", "Nearby printers appear automatically",
                  "Studio_printer-2", "Ready to add", "Second floor", "Add", "Atelier",
                  "Ready to add", "Nearby", "Add", "Hall", "Ready to add", "By the stairs", "Add"));
  // The back button comes first, then one add button per printer in service order.
  EXPECT_THAT(button_ids(*built),
              ElementsAre("vantry.back", "vantry.discover.add.Studio_printer-2",
                          "vantry.discover.add.Atelier", "vantry.discover.add.Hall"));
  // A non-empty result offers no retry.
  EXPECT_EQ(toolkit::find_button(*built, "vantry.discover.retry"), nullptr);
  for (const auto& printer : found) {
    SCOPED_TRACE(printer.name);
    // The AddPrinter message must carry the whole discovered record, compared by equality.
    EXPECT_EQ(press_for<AddPrinter>(*built, "vantry.discover.add." + printer.name).printer,
              printer);
  }
}

TEST_F(FindPrintersViewTest, ErrorTextIsNeverShown) {
  // The raw error text is checked against every shown line.
  auto built = page(DiscoveryView(std::string("avahi: daemon not running")));
  for (const auto& text : toolkit::texts(*built))
    EXPECT_EQ(text.find("avahi"), std::string::npos) << text;
}

}  // namespace
}  // namespace vantry::views_test
