#pragma once

#include <expected>
#include <filesystem>

namespace files {

// Returns the file a write to `path` must replace: where a chain of
// symbolic links leads, also when its end does not exist yet (the link is
// kept and the file it names is made). A path that is no link is its own
// target. Fails with the system's error number (ELOOP for a chain that
// does not end).
std::expected<std::filesystem::path, int> link_target(std::filesystem::path path);

}  // namespace files
