#pragma once

#include <QFile>
#include <filesystem>
#include <memory>

namespace thumbnail::detail {

// Opens `path` for reading when it names a regular file (symbolic links
// followed) and returns it, else null. A FIFO or device is turned away
// before it is opened, and the open itself never waits, so a path swapped
// for a FIFO between the check and the open cannot hang the caller either.
std::unique_ptr<QFile> open_regular_file(const std::filesystem::path& path);

}  // namespace thumbnail::detail
