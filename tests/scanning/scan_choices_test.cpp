#include "scanning/scan_choices.h"

#include <gtest/gtest.h>

namespace vantry::scanning {
namespace {

using printing::ColourMode;
using printing::ScanSource;

TEST(ScanChoices, IndicesMapToSettingsAndLanguage) {
  struct Case {
    std::size_t index;
    std::uint16_t resolution;
    ColourMode colour;
    ScanSource source;
    const char* name;
    const char* code;
  };
  const Case cases[] = {
      {0, 150, ColourMode::colour, ScanSource::flatbed, "English", "eng"},
      {1, 300, ColourMode::greyscale, ScanSource::feeder, "German", "deu"},
      {2, 600, ColourMode::text, ScanSource::two_sided, "French", "fra"},
      {3, 300, ColourMode::colour, ScanSource::flatbed, "Spanish", "spa"},
      {4, 300, ColourMode::colour, ScanSource::flatbed, "English", "eng"},
      {99, 300, ColourMode::colour, ScanSource::flatbed, "English", "eng"},
  };
  for (const auto& c : cases) {
    const auto plan = plan_from_choices(c.index, c.index, c.index, c.index);
    EXPECT_EQ(plan.settings.resolution, c.resolution) << c.index;
    EXPECT_EQ(plan.settings.colour, c.colour) << c.index;
    EXPECT_EQ(plan.settings.source, c.source) << c.index;
    EXPECT_EQ(plan.language_name, c.name) << c.index;
    EXPECT_EQ(plan.language_code, c.code) << c.index;
  }
}

TEST(ScanChoices, KeptLanguageNamesGiveTheirCodeExactly) {
  EXPECT_EQ(language_code("German"), "deu");
  EXPECT_EQ(language_code("French"), "fra");
  EXPECT_EQ(language_code("Spanish"), "spa");
  EXPECT_EQ(language_code("English"), "eng");
  EXPECT_EQ(language_code("german"), "eng");
  EXPECT_EQ(language_code(""), "eng");
}

}  // namespace
}  // namespace vantry::scanning
