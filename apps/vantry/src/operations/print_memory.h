#pragma once

#include <expected>
#include <filesystem>
#include <string>

#include "model/print_choices.h"

// The print page's choices as last printed with, one record per printer,
// kept between runs. Read and written beside the interface thread.
namespace vantry {

// Why a printer's remembered choices could not be used.
enum class PrintMemoryFault {
  kMissing,  // nothing kept for the printer: its defaults, without a word
  kDamaged,  // the file is unreadable or not what Vantry writes: defaults
};

// Returns $XDG_CONFIG_HOME/vantry/print-settings.json, or
// ~/.config/vantry/print-settings.json without it.
std::filesystem::path default_print_memory_file();

// Reads the choices kept for `queue`. A record that holds something other
// than text where text belongs counts as damage; values the printer no
// longer offers are passed over later, not here.
std::expected<RememberedPrint, PrintMemoryFault> read_print_memory(
    const std::filesystem::path& file, const std::string& queue);

// Keeps `choices` for `queue` beside the other printers' records, whole or
// not at all; a damaged file is replaced. Returns whether they were kept.
bool write_print_memory(const std::filesystem::path& file, const std::string& queue,
                        const RememberedPrint& choices);

}  // namespace vantry
