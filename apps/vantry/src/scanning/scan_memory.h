#pragma once

#include <expected>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "pdf/image_encoding.h"
#include "scanning/scan_choices.h"

// The scan page's choices as the user left them, kept between runs.
namespace vantry::scanning {

struct RememberedScan {
  std::optional<std::string> scanner;
  // Engine codes, in the order chosen.
  std::vector<std::string> languages{"eng"};
  // The values last chosen, for a scanner that has none of its own.
  ScanValues last;
  // Each scanner's own values: scanners offer different resolutions, modes
  // and sources.
  std::map<std::string, ScanValues> scanners;
  // The review page's "File size" for saved documents.
  pdf::Quality file_size = pdf::Quality::kStandard;

  bool operator==(const RememberedScan&) const = default;
};

// Why the remembered choices could not be used.
enum class MemoryFault {
  kMissing,  // never written: the defaults, without a word
  kDamaged,  // unreadable or not what Vantry writes: the defaults, and a notice
};

// Returns $XDG_CONFIG_HOME/vantry/scan-settings.json, or
// ~/.config/vantry/scan-settings.json without it.
std::filesystem::path default_scan_memory_file();

// Reads the remembered choices; a value out of range counts as damage. A
// record of an earlier Vantry (option indices of 150/300/600 dpi, Color/
// Grayscale/Text, Flatbed/Feeder/Two-sided and English/German/French/
// Spanish) is read as the values those indices stood for.
std::expected<RememberedScan, MemoryFault> read_scan_memory(const std::filesystem::path& file);

// Writes them whole or not at all. Returns whether they were written.
bool write_scan_memory(const std::filesystem::path& file, const RememberedScan& choices);

}  // namespace vantry::scanning
