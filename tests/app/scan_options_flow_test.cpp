// The scan page offers what the engine reads and what the scanner offers,
// and keeps each scanner's own choices.
#include <gtest/gtest.h>

#include "scan_flow_fixture.h"

namespace vantry {
namespace {

using testing::ScanFlowTest;

// Pages are read in one language or several: English + German reads a
// page of both.
TEST_F(ScanFlowTest, LanguagesAreAddedAndRemoved) {
  make_refreshed_root();
  handle(*root, OpenScan{});
  EXPECT_TRUE(shows("English"));
  EXPECT_EQ(toolkit::find_control(*root->content, "vantry.scan.language.remove.eng"), nullptr);
  auto* add = dynamic_cast<toolkit::Dropdown*>(
      toolkit::find_control(*root->content, "vantry.scan.language.add"));
  ASSERT_NE(add, nullptr);
  ASSERT_EQ(add->options.size(), 3u);  // German, French, Spanish: not English again
  add->choose("deu");
  step();
  EXPECT_EQ(root->scan_languages, (std::vector<std::string>{"eng", "deu"}));
  EXPECT_TRUE(shows("English + German"));
  // Either may go while the other stays; the last one stays.
  ASSERT_NE(toolkit::find_control(*root->content, "vantry.scan.language.remove.eng"), nullptr);
  handle(*root, RemoveLanguage{"eng"});
  EXPECT_EQ(root->scan_languages, std::vector<std::string>{"deu"});
  handle(*root, RemoveLanguage{"deu"});
  EXPECT_EQ(root->scan_languages, std::vector<std::string>{"deu"});
  // Only what the engine reads is added, once.
  handle(*root, AddLanguage{"xyz"});
  handle(*root, AddLanguage{"deu"});
  EXPECT_EQ(root->scan_languages, std::vector<std::string>{"deu"});
  handle(*root, AddLanguage{"eng"});
  handle(*root, StartScan{});
  ASSERT_FALSE(runner->names().empty());
  EXPECT_TRUE(shows("Text language: German + English"));
}

// The engine's list replaces the four; chosen languages it lacks go.
TEST_F(ScanFlowTest, TheEnginesLanguagesAreOffered) {
  make_refreshed_root();
  root->scan_languages = {"spa", "deu"};
  handle(*root, OpenScan{});
  handle(*root, LanguagesListed{{{"eng", "English"}, {"ita", "Italian"}, {"deu", "German"}}});
  EXPECT_EQ(root->scan_languages, std::vector<std::string>{"deu"});
  auto* add = dynamic_cast<toolkit::Dropdown*>(
      toolkit::find_control(*root->content, "vantry.scan.language.add"));
  ASSERT_NE(add, nullptr);
  std::vector<std::string> names;
  for (const auto& option : add->options) names.push_back(option.label);
  EXPECT_EQ(names, (std::vector<std::string>{"English", "Italian"}));
  // None of the chosen left: English, when the engine reads it.
  root->scan_languages = {"spa"};
  handle(*root, LanguagesListed{{{"eng", "English"}, {"ita", "Italian"}}});
  EXPECT_EQ(root->scan_languages, std::vector<std::string>{"eng"});
  // An engine that cannot say leaves the offer as it was.
  handle(*root, LanguagesListed{});
  EXPECT_EQ(root->offered_languages.size(), 2u);
}

// The Quality, Appearance and Paper source options are the scanner's own
// once it said, and the values chosen carry over to their nearest.
TEST_F(ScanFlowTest, TheScannersOwnOptionsAreOffered) {
  make_refreshed_root();
  handle(*root, OpenScan{});
  ASSERT_EQ(root->chosen_scanner, "test:0");
  auto* quality = dynamic_cast<toolkit::ToggleGroup*>(
      toolkit::find_control(*root->content, "vantry.scan.resolution"));
  ASSERT_NE(quality, nullptr);
  EXPECT_EQ(quality->segments, (std::vector<std::string>{"150 dpi", "300 dpi", "600 dpi"}));
  root->colour_choice->set(1);  // Grayscale
  handle(*root, ScannerDescribed{"test:0", printing::ScannerOptions{
                                               printing::ResolutionChoices{1.0, 1200.0, 1.0, {}},
                                               {"Color", "Gray"},
                                               {"Flatbed", "Automatic Document Feeder"}}});
  quality = dynamic_cast<toolkit::ToggleGroup*>(
      toolkit::find_control(*root->content, "vantry.scan.resolution"));
  ASSERT_NE(quality, nullptr);
  EXPECT_EQ(quality->segments.size(), 8u);
  EXPECT_EQ(quality->segments[root->resolution_choice->get()], "300 dpi");
  auto* appearance = dynamic_cast<toolkit::ToggleGroup*>(
      toolkit::find_control(*root->content, "vantry.scan.color"));
  ASSERT_NE(appearance, nullptr);
  EXPECT_EQ(appearance->segments, (std::vector<std::string>{"Color", "Grayscale"}));
  EXPECT_EQ(root->colour_choice->get(), 1u);
  root->resolution_choice->set(3);  // 200 dpi
  handle(*root, StartScan{});
  ASSERT_TRUE(root->scanning);
  EXPECT_EQ(root->scanner_values["test:0"].resolution, 200);
  EXPECT_EQ(root->scanner_values["test:0"].mode_name, "Gray");
}

// Each scanner keeps its own values.
TEST_F(ScanFlowTest, EachScannerKeepsItsOwnChoices) {
  make_refreshed_root();
  handle(*root, OpenScan{});
  root->resolution_choice->set(2);
  handle(*root, ChooseScanner{"pnm:0"});
  EXPECT_EQ(root->resolution_choice->get(), 2u);  // carried over
  root->resolution_choice->set(0);
  handle(*root, ChooseScanner{"test:0"});
  EXPECT_EQ(root->resolution_choice->get(), 2u);
  handle(*root, ChooseScanner{"pnm:0"});
  EXPECT_EQ(root->resolution_choice->get(), 0u);
}

}  // namespace
}  // namespace vantry
