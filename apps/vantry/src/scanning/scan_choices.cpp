/*
 * Builds the scan choices offered to the user from a scanner's reported options, falling back to
 * built-in defaults, and converts between chosen values and positions in those lists. offer_from
 * fills a ScanOffer. indices_for finds where saved values sit in it, and values_at reads the
 * values back at given positions; both accept unmatched or out-of-range input. plan_for turns the
 * chosen values and language codes into scan settings and a joined code and name, and
 * language_code maps such a name back to codes.
 */
#include "scanning/scan_choices.h"

#include <algorithm>
#include <cstdlib>

#include "ocr/languages.h"
#include "printing/scan_choices.h"

namespace vantry::scanning {

namespace {

using printing::ColourMode;
using printing::ScanSource;

const char* mode_label(ColourMode kind) {
  switch (kind) {
    case ColourMode::greyscale:
      return "Grayscale";
    case ColourMode::text:
      return "Text";
    // Every kind not listed above, colour among them, is labelled "Color".
    default:
      return "Color";
  }
}

const char* source_label(ScanSource kind) {
  switch (kind) {
    case ScanSource::feeder:
      return "Feeder";
    case ScanSource::two_sided:
      return "Two-sided";
    default:
      // Every kind not listed above, flatbed among them, is labelled "Flatbed".
      return "Flatbed";
  }
}

// A scanner's own name is shown as our label when it plainly is that kind
// ("Gray", "Color", "ADF Duplex"); one that is something else ("Halftone",
// "Transparency Unit") and a second option of a kind keep their names.
template <typename Option, typename Kind>
std::vector<Option> own_options(const std::vector<std::string>& names,
                                Kind (*kind_of)(const std::string&), const char* (*label_of)(Kind),
                                bool (*plainly)(const std::string&, Kind)) {
  std::vector<Option> options;
  for (const auto& name : names) {
    const Kind kind = kind_of(name);
    std::string label = plainly(name, kind) ? label_of(kind) : name;
    const bool taken = std::any_of(options.begin(), options.end(),
                                   [&](const Option& other) { return other.label == label; });
    // When an earlier option already shows the same label, this one shows the scanner's name
    // instead, so two plain greyscale names do not both read "Grayscale". The scanner's name is
    // always kept as the third field, which values_at passes on as the setting.
    options.push_back(Option{taken ? name : std::move(label), kind, name});
  }
  return options;
}

bool plainly_mode(const std::string& name, ColourMode kind) {
  // Non-colour kinds always count as plain. A name classed as colour counts only when pick_mode,
  // given that name as its only choice, accepts it for colour.
  return kind != ColourMode::colour || printing::pick_mode(ColourMode::colour, {name}).has_value();
}

bool plainly_source(const std::string& name, ScanSource kind) {
  // Likewise, only a flatbed-classed name needs pick_source to accept it as the only choice.
  return kind != ScanSource::flatbed || printing::pick_source(ScanSource::flatbed, {name});
}

template <typename Option, typename Kind>
std::size_t index_of(const std::vector<Option>& options, const std::string& name, Kind kind) {
  for (std::size_t i = 0; i < options.size(); ++i) {
    // The first pass matches the scanner's own name and skips an empty wanted name. The second
    // pass takes the first option of the kind. Otherwise the result is 0, which values_at treats
    // as unset when the list is empty.
    if (!name.empty() && options[i].name == name) return i;
  }
  for (std::size_t i = 0; i < options.size(); ++i) {
    if (options[i].kind == kind) return i;
  }
  return 0;
}

std::size_t nearest(const std::vector<std::uint16_t>& resolutions, int wanted) {
  std::size_t best = 0;
  for (std::size_t i = 1; i < resolutions.size(); ++i) {
    // The strict < keeps the earlier entry on a tie. With {150, 300, 600}, wanted 450 is 150 from
    // both 300 and 600, so it gives 300; wanted 400 also gives 300. An empty list gives 0.
    if (std::abs(resolutions[i] - wanted) < std::abs(resolutions[best] - wanted)) best = i;
  }
  return best;
}

}  // namespace

ScanOffer default_offer() {
  return ScanOffer{{150, 300, 600},
                   {{"Color", ColourMode::colour, ""},
                    {"Grayscale", ColourMode::greyscale, ""},
                    {"Text", ColourMode::text, ""}},
                   {{"Flatbed", ScanSource::flatbed, ""},
                    {"Feeder", ScanSource::feeder, ""},
                    {"Two-sided", ScanSource::two_sided, ""}}};
}

ScanOffer offer_from(const printing::ScannerOptions& options) {
  ScanOffer offer = default_offer();
  // Each default list is replaced only by a non-empty list from the scanner, so the user is never
  // left with an empty one.
  if (options.resolution) {
    auto resolutions = printing::offered_resolutions(*options.resolution);
    if (!resolutions.empty()) offer.resolutions = std::move(resolutions);
  }
  if (!options.modes.empty()) {
    offer.modes =
        own_options<ModeOption>(options.modes, printing::mode_kind, mode_label, plainly_mode);
  }
  if (!options.sources.empty()) {
    offer.sources = own_options<SourceOption>(options.sources, printing::source_kind, source_label,
                                              plainly_source);
  }
  return offer;
}

ChoiceIndices indices_for(const ScanOffer& offer, const ScanValues& values) {
  return ChoiceIndices{nearest(offer.resolutions, values.resolution),
                       index_of(offer.modes, values.mode_name, values.colour),
                       index_of(offer.sources, values.source_name, values.source)};
}

ScanValues values_at(const ScanOffer& offer, const ChoiceIndices& indices) {
  ScanValues values;
  // For an empty list, the ScanValues defaults stay as they are.
  if (!offer.resolutions.empty()) {
    values.resolution = indices.resolution < offer.resolutions.size()
                            ? offer.resolutions[indices.resolution]
                            : offer.resolutions[nearest(offer.resolutions, 300)];
  }
  if (!offer.modes.empty()) {
    // Out-of-range mode and source indices fall back to the first option.
    const auto& mode = offer.modes[indices.colour < offer.modes.size() ? indices.colour : 0];
    values.colour = mode.kind;
    values.mode_name = mode.name;
  }
  if (!offer.sources.empty()) {
    const auto& source = offer.sources[indices.source < offer.sources.size() ? indices.source : 0];
    values.source = source.kind;
    values.source_name = source.name;
  }
  return values;
}

std::vector<LanguageOption> default_languages() {
  return {{"eng", "English"}, {"deu", "German"}, {"fra", "French"}, {"spa", "Spanish"}};
}

ScanPlan plan_for(const ScanValues& values, const std::vector<std::string>& languages,
                  const std::vector<LanguageOption>& offered) {
  ScanPlan plan;
  plan.settings = printing::ScanSettings{values.resolution, values.colour, values.source,
                                         values.mode_name, values.source_name};
  for (const auto& code : languages) {
    auto found = std::find_if(offered.begin(), offered.end(),
                              [&](const LanguageOption& option) { return option.code == code; });
    // A separator goes before every code after the first. {"eng", "deu"} gives "eng+deu" and
    // "English + German"; a code that is not offered shows as the code itself.
    if (!plan.language_code.empty()) {
      plan.language_code += "+";
      plan.language_name += " + ";
    }
    plan.language_code += code;
    plan.language_name += found != offered.end() ? found->name : code;
  }
  // With no languages chosen, the plan uses English.
  if (plan.language_code.empty()) {
    plan.language_code = "eng";
    plan.language_name = "English";
  }
  return plan;
}

std::string language_code(const std::string& language_name,
                          const std::vector<std::string>& installed) {
  // The name is resolved against the installed codes. When that list is empty, it is resolved
  // against the four default codes.
  if (!installed.empty()) return ocr::combination_code(language_name, installed);
  std::vector<std::string> known;
  for (const auto& option : default_languages()) known.push_back(option.code);
  return ocr::combination_code(language_name, known);
}

}  // namespace vantry::scanning
