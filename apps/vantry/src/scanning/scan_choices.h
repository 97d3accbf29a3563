#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "messages/messages.h"
#include "printing/records.h"

// The scan page's choices: what a scanner offers, what the user chose, and
// what a scan is made with.
namespace vantry::scanning {

// One "Appearance" or "Paper source" option: its label, what it is for,
// and the scanner's own name for it (empty before the scanner said).
struct ModeOption {
  std::string label;
  printing::ColourMode kind = printing::ColourMode::colour;
  std::string name;
  bool operator==(const ModeOption&) const = default;
};
struct SourceOption {
  std::string label;
  printing::ScanSource kind = printing::ScanSource::flatbed;
  std::string name;
  bool operator==(const SourceOption&) const = default;
};

// What the scan page offers for one scanner.
struct ScanOffer {
  std::vector<std::uint16_t> resolutions;
  std::vector<ModeOption> modes;
  std::vector<SourceOption> sources;
  bool operator==(const ScanOffer&) const = default;
};

// Returns the offer for a scanner that has not said what it offers:
// 150, 300 and 600 dpi; Color, Grayscale and Text; Flatbed, Feeder and
// Two-sided.
ScanOffer default_offer();

// Returns the offer from what the scanner describes, its options in its
// order: "Gray" is offered as "Grayscale", "Lineart" as "Text", "Automatic
// Document Feeder" as "Feeder"; a name of its own is shown as it is. A
// choice it does not describe keeps the default options.
ScanOffer offer_from(const printing::ScannerOptions& options);

// What the user chose for one scanner, by value, so that it outlives the
// option lists it was chosen from.
struct ScanValues {
  std::uint16_t resolution = 300;
  printing::ColourMode colour = printing::ColourMode::colour;
  std::string mode_name;
  printing::ScanSource source = printing::ScanSource::flatbed;
  std::string source_name;
  bool operator==(const ScanValues&) const = default;
};

// The option indices of Quality, Appearance and Paper source.
struct ChoiceIndices {
  std::size_t resolution = 1;
  std::size_t colour = 0;
  std::size_t source = 0;
  bool operator==(const ChoiceIndices&) const = default;
};

// Returns the options that show `values` in `offer`: the same name, else
// the same kind, else the first; the nearest resolution.
ChoiceIndices indices_for(const ScanOffer& offer, const ScanValues& values);

// Returns the values of the options at `indices`; an index out of range
// counts as the first option (Quality: the one nearest 300 dpi).
ScanValues values_at(const ScanOffer& offer, const ChoiceIndices& indices);

// The languages offered before the engine said which it reads.
std::vector<LanguageOption> default_languages();

// What a scan is made with: the scanner settings and the languages its text
// is read in, by name (kept with the page: "English + German") and by
// engine code ("eng+deu").
struct ScanPlan {
  printing::ScanSettings settings;
  std::string language_name;
  std::string language_code;
};

// Returns the plan for the chosen values and language codes, named from
// `offered`; a code not offered goes by its code.
ScanPlan plan_for(const ScanValues& values, const std::vector<std::string>& languages,
                  const std::vector<LanguageOption>& offered);

// The engine codes for a language name kept with a page ("English +
// German" gives "eng+deu"), among the `installed` codes, or among those of
// default_languages() when none are given; a name none of them goes by
// reads as "eng".
std::string language_code(const std::string& language_name,
                          const std::vector<std::string>& installed = {});

}  // namespace vantry::scanning
