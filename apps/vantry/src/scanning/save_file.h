#pragma once

#include <cstdint>
#include <filesystem>
#include <span>

namespace vantry::scanning {

// Writes the bytes so that the file at `path` is either as it was or holds
// all of them: they go to a new file beside it, which is flushed to storage
// and then renamed over it. A file that is replaced keeps its permission
// bits; a new one gets 0600 less the creation mask. A path that is a
// symbolic link writes the file it leads to and keeps the link. A target
// that exists but is not a regular file (a device, a pipe) is refused. On
// failure the temporary file is removed and nothing else changes. Returns
// whether the file was written.
bool write_file_replacing(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

}  // namespace vantry::scanning
