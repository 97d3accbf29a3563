#pragma once

#include <optional>
#include <string>
#include <vector>

#include "printing/records.h"

// How Vantry's scan settings are matched against the names and values a
// scanner offers. Pure functions: scanners name their modes and sources
// freely ("Color", "Colour", "24bit Color"; "ADF", "Automatic Document
// Feeder", "ADF Duplex").
namespace printing {

// The offered mode to use: a colour mode, a grey mode, or for text a
// line-art mode, falling back to grey. None when nothing fits.
std::optional<std::string> pick_mode(ColourMode wanted, const std::vector<std::string>& offered);

// The offered source to use. None for flatbed means "keep the scanner's
// own source"; none for the feeders means the scanner has no such source.
std::optional<std::string> pick_source(ScanSource wanted, const std::vector<std::string>& offered);

// The values a resolution option accepts: a range (step 0 means any value
// inside it) or a list; neither means any value.
struct ResolutionChoices {
  std::optional<double> min;
  std::optional<double> max;
  double step = 0;
  std::vector<double> list;
};

// The accepted resolution nearest to the wanted one.
double pick_resolution(double wanted, const ResolutionChoices& choices);

}  // namespace printing
