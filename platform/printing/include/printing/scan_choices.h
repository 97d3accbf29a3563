#pragma once

#include <cstdint>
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

// The accepted resolution nearest to the wanted one.
double pick_resolution(double wanted, const ResolutionChoices& choices);

// What a mode of the scanner's own is for: line art reads text, grey is
// greyscale, anything else counts as colour.
ColourMode mode_kind(const std::string& name);

// Where a source of the scanner's own takes paper from: a duplex source
// reads both sides, a feeder one side of every sheet, anything else is
// the flatbed.
ScanSource source_kind(const std::string& name);

// The resolutions worth offering from what the scanner accepts, in rising
// order: every listed value, or from a range the usual steps (75 to 1200
// dpi) that it accepts, or its lowest value when none of them fits. Values
// above 1200 dpi are left out: an A4 colour page at 2400 dpi is 2 GB of
// pixels. Empty when nothing is known.
std::vector<std::uint16_t> offered_resolutions(const ResolutionChoices& choices);

}  // namespace printing
