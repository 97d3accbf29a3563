#pragma once

#include <cstdint>
#include <expected>
#include <span>
#include <string>
#include <vector>

namespace pdf_tool {

// Returns the whole contents of a file, or a message naming the file and
// the system's reason.
std::expected<std::vector<std::uint8_t>, std::string> read_file(const std::string& path);

// Writes `bytes` to `path` so that a reader only ever sees the old file or
// the complete new one: the bytes go to a new file in the same directory,
// are flushed to disk, and that file is then renamed over `path`. A file
// that is replaced keeps its permission bits; on failure `path` is left as
// it was and no temporary file remains.
std::expected<void, std::string> replace_file(const std::string& path,
                                              std::span<const std::uint8_t> bytes);

}  // namespace pdf_tool
