/*
 * Table tests for matching a wanted colour mode, source and resolution against what a scanner
 * offers, and for classifying the scanner's own names. pick_mode and pick_source return one of the
 * offered strings, or nullopt when none fits. pick_resolution returns a value the scanner accepts.
 * offered_resolutions builds the list the scan page shows. The rows use name sets of the test
 * backend and of an office device, so matching is checked by the wording of names, not by exact
 * strings.
 */
#include "printing/scan_choices.h"

#include <gtest/gtest.h>

namespace {

using printing::ColourMode;
using printing::ScanSource;
using Offered = std::vector<std::string>;

TEST(ScanChoices, Modes) {
  struct Row {
    ColourMode wanted;
    Offered offered;
    std::optional<std::string> chosen;
  };
  // Colour finds "Color" or a name containing "Colour", and greyscale finds "Gray" or "Grayscale".
  // Text prefers "Lineart" or "Binary" and falls back to "Gray". Greyscale never falls back to a
  // colour mode, so an offer of only "Color" gives nullopt.
  for (const auto& row : {
           Row{ColourMode::colour, {"Gray", "Color"}, "Color"},
           Row{ColourMode::colour, {"Lineart", "24bit Colour"}, "24bit Colour"},
           Row{ColourMode::greyscale, {"Color", "Gray"}, "Gray"},
           Row{ColourMode::greyscale, {"Color", "Grayscale"}, "Grayscale"},
           Row{ColourMode::text, {"Lineart", "Gray", "Color"}, "Lineart"},
           Row{ColourMode::text, {"Color", "Binary"}, "Binary"},
           Row{ColourMode::text, {"Gray", "Color"}, "Gray"},
           Row{ColourMode::greyscale, {"Color"}, std::nullopt},
           Row{ColourMode::colour, {}, std::nullopt},
       }) {
    EXPECT_EQ(printing::pick_mode(row.wanted, row.offered), row.chosen);
  }
}

TEST(ScanChoices, Sources) {
  struct Row {
    ScanSource wanted;
    Offered offered;
    std::optional<std::string> chosen;
  };
  Offered test_backend = {"Flatbed", "Automatic Document Feeder"};
  Offered office = {"Flatbed", "ADF Front", "ADF Back", "ADF Duplex"};
  // Feeder takes the first feeder entry ("ADF Front"), and two-sided matches only a duplex entry.
  // Flatbed and feeder never stand in for each other.
  for (const auto& row : {
           Row{ScanSource::flatbed, test_backend, "Flatbed"},
           Row{ScanSource::feeder, test_backend, "Automatic Document Feeder"},
           Row{ScanSource::two_sided, test_backend, std::nullopt},
           Row{ScanSource::feeder, office, "ADF Front"},
           Row{ScanSource::two_sided, office, "ADF Duplex"},
           Row{ScanSource::flatbed, {"ADF"}, std::nullopt},
           Row{ScanSource::feeder, {"Flatbed"}, std::nullopt},
       }) {
    EXPECT_EQ(printing::pick_source(row.wanted, row.offered), row.chosen);
  }
}

TEST(ScanChoices, Resolutions) {
  using printing::ResolutionChoices;
  struct Row {
    double wanted;
    ResolutionChoices choices;
    double chosen;
  };
  // The members are bounds, step and value list; no bounds keeps the wanted value. A range clamps:
  // 600 in 50–400 gives 400. With a step the value snaps to min + k·step: (300−75)/50 = 4.5 rounds
  // to 5, giving 75 + 250 = 325. A list takes the nearest entry, and the 150 row shows that a tie
  // between 100 and 200 goes to the lower.
  for (const auto& row : {
           Row{300, {}, 300},
           Row{300, {1.0, 1200.0, 1.0, {}}, 300},
           Row{600, {50.0, 400.0, 0, {}}, 400},
           Row{150, {200.0, 1200.0, 0, {}}, 200},
           Row{300, {75.0, 1200.0, 50.0, {}}, 325},
           Row{600, {std::nullopt, std::nullopt, 0, {75, 150, 300, 1200}}, 300},
           Row{150, {std::nullopt, std::nullopt, 0, {100, 200}}, 100},
       }) {
    EXPECT_DOUBLE_EQ(printing::pick_resolution(row.wanted, row.choices), row.chosen) << row.wanted;
  }
}

// What the scan page offers from a scanner's resolution option.
TEST(ScanChoices, OfferedResolutions) {
  using printing::ResolutionChoices;
  using Offered = std::vector<std::uint16_t>;
  struct Row {
    const char* label;
    ResolutionChoices choices;
    Offered offered;
  };
  // Offered values are the standard ones from 75 to 1200 that the range or step allows: steps of
  // 50 from 75 reach 125, 175 and so on, so only 75 fits. Lists are sorted, deduplicated and
  // rounded, and lose values of zero or below and values over 1200. When nothing would be left,
  // the lowest value is kept instead: 2400, or 250 for the narrow range.
  for (const auto& row : {
           Row{"nothing known", {}, {}},
           Row{"test backend range",
               {1.0, 1200.0, 1.0, {}},
               {75, 100, 150, 200, 300, 400, 600, 1200}},
           Row{"any value in range", {100.0, 600.0, 0, {}}, {100, 150, 200, 300, 400, 600}},
           Row{"steps of 50 from 100",
               {100.0, 1200.0, 50.0, {}},
               {100, 150, 200, 300, 400, 600, 1200}},
           Row{"steps of 50 from 75 hit only 75", {75.0, 1200.0, 50.0, {}}, {75}},
           Row{"word list, unsorted",
               {std::nullopt, std::nullopt, 0, {600, 150, 300, 150}},
               {150, 300, 600}},
           Row{"word list above 1200 dropped",
               {std::nullopt, std::nullopt, 0, {300, 2400, 4800}},
               {300}},
           Row{"only very high values", {std::nullopt, std::nullopt, 0, {2400, 4800}}, {2400}},
           Row{"narrow range", {250.0, 260.0, 0, {}}, {250}},
           Row{"fixed-point values round",
               {std::nullopt, std::nullopt, 0, {299.9999, 600.0001}},
               {300, 600}},
           Row{"nonsense values", {std::nullopt, std::nullopt, 0, {-5, 0, 300}}, {300}},
       }) {
    EXPECT_EQ(printing::offered_resolutions(row.choices), row.offered) << row.label;
  }
}

TEST(ScanChoices, KindsOfTheScannersOwnNames) {
  using printing::mode_kind;
  using printing::source_kind;
  // Unknown mode names such as "Halftone" count as colour and unknown sources as flatbed; "ADF
  // Back" is a feeder, not two-sided.
  EXPECT_EQ(mode_kind("Color"), ColourMode::colour);
  EXPECT_EQ(mode_kind("24bit Colour"), ColourMode::colour);
  EXPECT_EQ(mode_kind("Gray"), ColourMode::greyscale);
  EXPECT_EQ(mode_kind("Grayscale"), ColourMode::greyscale);
  EXPECT_EQ(mode_kind("Lineart"), ColourMode::text);
  EXPECT_EQ(mode_kind("Halftone"), ColourMode::colour);
  EXPECT_EQ(source_kind("Flatbed"), ScanSource::flatbed);
  EXPECT_EQ(source_kind("Automatic Document Feeder"), ScanSource::feeder);
  EXPECT_EQ(source_kind("ADF Back"), ScanSource::feeder);
  EXPECT_EQ(source_kind("ADF Duplex"), ScanSource::two_sided);
  EXPECT_EQ(source_kind("Transparency Unit"), ScanSource::flatbed);
}

}  // namespace
