#pragma once

#include <filesystem>
#include <optional>

#include "messages/print_preview.h"

namespace vantry {

// Returns what the system says of the file the path leads to now (links
// followed, as opening it would); nothing when it cannot be looked at.
// Blocks on slow file systems, so call it beside the interface thread.
std::optional<FileIdentity> identify_file(const std::filesystem::path& path);

// Returns whether the path still leads to the file `known` describes,
// unchanged; false when nothing is known or the file cannot be looked at.
bool unchanged_since(const std::filesystem::path& path, const std::optional<FileIdentity>& known);

}  // namespace vantry
