/*
 * Tests turn what a scanner reports into the scan page's offer, place remembered values in an
 * offer and read them back, and build a scan plan with its language name and code. offer_from
 * turns ScannerOptions into a ScanOffer, and an empty report gives the same labels as
 * default_offer. indices_for maps ScanValues onto a ChoiceIndices of resolution, mode and source,
 * and values_at goes the other way. plan_for and language_code pair language codes with their
 * shown names. Every table row streams its own label into its expectations, so a failure names its
 * case.
 */
#include "scanning/scan_choices.h"

#include <gtest/gtest.h>

namespace vantry::scanning {
namespace {

using printing::ColourMode;
using printing::ResolutionChoices;
using printing::ScannerOptions;
using printing::ScanSource;

// Only the shown labels are kept, dropping each mode's scanner name and kind, so a row compares
// exactly what the page lists.
std::vector<std::string> mode_labels(const ScanOffer& offer) {
  std::vector<std::string> labels;
  for (const auto& mode : offer.modes) labels.push_back(mode.label);
  return labels;
}

std::vector<std::string> source_labels(const ScanOffer& offer) {
  std::vector<std::string> labels;
  for (const auto& source : offer.sources) labels.push_back(source.label);
  return labels;
}

// What a scanner describes becomes the options the scan page shows.
TEST(ScanChoices, TheOfferIsTheScannersOwn) {
  using Labels = std::vector<std::string>;
  // Each row pairs one scanner report with the resolutions, mode labels and source labels the page
  // should show.
  struct Row {
    const char* label;
    ScannerOptions options;
    std::vector<std::uint16_t> resolutions;
    Labels modes;
    Labels sources;
  };
  const ScanOffer fallback = default_offer();
  for (const auto& row : {
           // A scanner that reports nothing is expected to give default_offer's labels, and 150,
           // 300 and 600 dpi, rather than an empty page.
           Row{"says nothing", {}, {150, 300, 600}, mode_labels(fallback), source_labels(fallback)},
           Row{"SANE test backend",
               {ResolutionChoices{1.0, 1200.0, 1.0, {}},
                {"Gray", "Color"},
                {"Flatbed", "Automatic Document Feeder"}},
               {75, 100, 150, 200, 300, 400, 600, 1200},
               {"Grayscale", "Color"},
               {"Flatbed", "Feeder"}},
           Row{"office scanner with a word list",
               {ResolutionChoices{std::nullopt, std::nullopt, 0, {100, 200, 300, 600}},
                {"Lineart", "Halftone", "Gray", "Color"},
                {"Flatbed", "ADF Front", "ADF Back", "ADF Duplex"}},
               {100, 200, 300, 600},
               {"Text", "Halftone", "Grayscale", "Color"},
               {"Flatbed", "Feeder", "ADF Back", "Two-sided"}},
           Row{"odd names are shown as they are",
               {std::nullopt, {"24bit Color", "True Gray"}, {"Normal", "Transparency Unit"}},
               {150, 300, 600},
               {"Color", "Grayscale"},
               {"Flatbed", "Transparency Unit"}},
       }) {
    // Each row builds its own offer, so rows cannot affect one another.
    const ScanOffer offer = offer_from(row.options);
    EXPECT_EQ(offer.resolutions, row.resolutions) << row.label;
    EXPECT_EQ(mode_labels(offer), row.modes) << row.label;
    EXPECT_EQ(source_labels(offer), row.sources) << row.label;
  }
  // The scanner's own names travel with the options.
  const ScanOffer office = offer_from({std::nullopt, {"Gray"}, {"ADF Duplex"}});
  // The label reads "Grayscale" but the scanner's own "Gray" is kept as the name to send back, and
  // "ADF Duplex" is classed as the two_sided kind.
  EXPECT_EQ(office.modes[0].name, "Gray");
  EXPECT_EQ(office.sources[0].kind, ScanSource::two_sided);
}

// Values chosen for one offer find their place in another.
TEST(ScanChoices, ValuesFindTheirNearestOptions) {
  const ScanOffer fallback = default_offer();
  const ScanOffer test_backend = offer_from({ResolutionChoices{1.0, 1200.0, 1.0, {}},
                                             {"Gray", "Color"},
                                             {"Flatbed", "Automatic Document Feeder"}});
  struct Row {
    const char* label;
    const ScanOffer& offer;
    ScanValues values;
    ChoiceIndices indices;
  };
  for (const auto& row : {
           // In the test backend's list 75, 100, 150, 200, 300 the default 300 dpi sits at index
           // 4; fallback mode 0 and source 0 are the first entries.
           Row{"defaults", fallback, {}, {1, 0, 0}},
           Row{"defaults on the test backend", test_backend, {}, {4, 1, 0}},
           Row{"200 dpi grey feeder",
               test_backend,
               {200, ColourMode::greyscale, "", ScanSource::feeder, ""},
               {3, 0, 1}},
           Row{"250 dpi is nearest 200",
               test_backend,
               {250, ColourMode::colour, "", ScanSource::flatbed, ""},
               {3, 1, 0}},
           Row{"text without line art is the first mode",
               test_backend,
               {300, ColourMode::text, "", ScanSource::flatbed, ""},
               {4, 0, 0}},
           Row{"own names outrank kinds",
               test_backend,
               {300, ColourMode::colour, "Gray", ScanSource::flatbed, "Automatic Document Feeder"},
               {4, 0, 1}},
           Row{"two-sided on a scanner without",
               test_backend,
               {1200, ColourMode::colour, "", ScanSource::two_sided, ""},
               {7, 1, 0}},
           Row{"a name no longer offered goes by its kind",
               fallback,
               {600, ColourMode::greyscale, "Gray", ScanSource::feeder, "ADF"},
               {2, 1, 1}},
       }) {
    // 250 dpi lies 50 from both 200 and 300, and its row expects index 3, so a tie goes to the
    // lower resolution.
    EXPECT_EQ(indices_for(row.offer, row.values), row.indices) << row.label;
  }
  // And back: the options at those places give the values a scan needs.
  const ScanValues chosen = values_at(test_backend, {3, 0, 1});
  // The scanner's own mode and source names come back filled in from the offer, not just their
  // kinds.
  EXPECT_EQ(chosen, (ScanValues{200, ColourMode::greyscale, "Gray", ScanSource::feeder,
                                "Automatic Document Feeder"}));
  // An index out of range counts as the first option, Quality as 300 dpi.
  EXPECT_EQ(values_at(test_backend, {99, 99, 99}),
            (ScanValues{300, ColourMode::greyscale, "Gray", ScanSource::flatbed, "Flatbed"}));
  // The fallback offer carries no scanner names, so the mode and source names stay empty; index 2
  // gives text and two_sided.
  EXPECT_EQ(values_at(fallback, {0, 2, 2}),
            (ScanValues{150, ColourMode::text, "", ScanSource::two_sided, ""}));
}

TEST(ScanChoices, PlansNameTheirLanguages) {
  const auto offered = default_languages();
  struct Row {
    std::vector<std::string> codes;
    const char* name;
    const char* code;
  };
  for (const auto& row : {
           Row{{"eng"}, "English", "eng"},
           Row{{"spa"}, "Spanish", "spa"},
           Row{{"eng", "deu"}, "English + German", "eng+deu"},
           Row{{"fra", "ita"}, "French + ita", "fra+ita"},
           Row{{}, "English", "eng"},
       }) {
    // Codes found among the offered languages take their names; an unknown code such as "ita" is
    // shown as given. An empty list gives English.
    const ScanPlan plan = plan_for(ScanValues{}, row.codes, offered);
    EXPECT_EQ(plan.language_name, row.name);
    EXPECT_EQ(plan.language_code, row.code);
  }
  const ScanPlan plan =
      plan_for({200, ColourMode::greyscale, "Gray", ScanSource::feeder, "ADF"}, {"eng"}, offered);
  // The chosen values, scanner names included, are carried into the plan's settings unchanged.
  EXPECT_EQ(plan.settings.resolution, 200);
  EXPECT_EQ(plan.settings.mode_name, "Gray");
  EXPECT_EQ(plan.settings.source, ScanSource::feeder);
  EXPECT_EQ(plan.settings.source_name, "ADF");
}

TEST(ScanChoices, KeptLanguageNamesGiveTheirCodeExactly) {
  EXPECT_EQ(language_code("German"), "deu");
  EXPECT_EQ(language_code("French"), "fra");
  EXPECT_EQ(language_code("Spanish"), "spa");
  EXPECT_EQ(language_code("English"), "eng");
  EXPECT_EQ(language_code("English + German"), "eng+deu");
  // Matching is exact and case-sensitive: "german" and an empty name both give the English code.
  // With a list of codes, the parts follow the order of the name, "ita+deu", not the order of the
  // list.
  EXPECT_EQ(language_code("german"), "eng");
  EXPECT_EQ(language_code(""), "eng");
  EXPECT_EQ(language_code("Italian + German", {"deu", "ita"}), "ita+deu");
}

}  // namespace
}  // namespace vantry::scanning
