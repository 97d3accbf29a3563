#pragma once

#include <cstddef>
#include <string>

#include "printing/records.h"

// The scan page's four choices turned into what a scan needs.
namespace vantry::scanning {

// What a scan is made with: the scanner settings and the language its text
// is read in, by name (kept with the page) and by engine code.
struct ScanPlan {
  printing::ScanSettings settings;
  std::string language_name;
  std::string language_code;
};

// Maps the option indices of Quality, Appearance, Paper source and Text
// language; an index out of range counts as the first option (Quality: 300).
ScanPlan plan_from_choices(std::size_t resolution, std::size_t colour, std::size_t source,
                           std::size_t language);

// The engine code for a language name kept with a page: "German" gives
// "deu", "French" "fra", "Spanish" "spa", anything else "eng".
std::string language_code(const std::string& language_name);

}  // namespace vantry::scanning
