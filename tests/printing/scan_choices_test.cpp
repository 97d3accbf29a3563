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

}  // namespace
