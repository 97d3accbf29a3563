#include "scanning/scan_choices.h"

#include <array>

namespace vantry::scanning {

namespace {

using printing::ColourMode;
using printing::ScanSource;

struct Language {
  const char* name;
  const char* code;
};

constexpr std::array<std::uint16_t, 4> kResolutions{150, 300, 600, 300};
constexpr std::array<ColourMode, 3> kColours{ColourMode::colour, ColourMode::greyscale,
                                             ColourMode::text};
constexpr std::array<ScanSource, 3> kSources{ScanSource::flatbed, ScanSource::feeder,
                                             ScanSource::two_sided};
constexpr std::array<Language, 4> kLanguages{
    {{"English", "eng"}, {"German", "deu"}, {"French", "fra"}, {"Spanish", "spa"}}};

template <typename T, std::size_t N>
T pick(const std::array<T, N>& options, std::size_t index, T fallback) {
  return index < N ? options[index] : fallback;
}

}  // namespace

ScanPlan plan_from_choices(std::size_t resolution, std::size_t colour, std::size_t source,
                           std::size_t language) {
  ScanPlan plan;
  plan.settings.resolution = pick(kResolutions, resolution, std::uint16_t{300});
  plan.settings.colour = pick(kColours, colour, ColourMode::colour);
  plan.settings.source = pick(kSources, source, ScanSource::flatbed);
  const Language chosen = pick(kLanguages, language, kLanguages[0]);
  plan.language_name = chosen.name;
  plan.language_code = chosen.code;
  return plan;
}

std::string language_code(const std::string& language_name) {
  for (const auto& language : kLanguages) {
    if (language_name == language.name) return language.code;
  }
  return "eng";
}

}  // namespace vantry::scanning
