#pragma once

#include <cstddef>
#include <expected>
#include <filesystem>
#include <optional>
#include <string>

// The scan page's choices as the user left them, kept between runs.
namespace vantry::scanning {

struct RememberedScan {
  std::optional<std::string> scanner;
  std::size_t resolution = 1;  // 300 dpi
  std::size_t colour = 0;
  std::size_t source = 0;
  std::size_t language = 0;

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

// Reads the remembered choices; an index out of range counts as damage.
std::expected<RememberedScan, MemoryFault> read_scan_memory(const std::filesystem::path& file);

// Writes them whole or not at all. Returns whether they were written.
bool write_scan_memory(const std::filesystem::path& file, const RememberedScan& choices);

}  // namespace vantry::scanning
