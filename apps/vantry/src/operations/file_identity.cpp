/*
 * Describes a file by stat's device, inode, size and modification time, so later checks can tell
 * whether a path still names that same, unchanged file.
 */
#include "operations/file_identity.h"

#include <sys/stat.h>

namespace vantry {

std::optional<FileIdentity> identify_file(const std::filesystem::path& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return std::nullopt;
  return FileIdentity{
      path, static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino),
      static_cast<std::uint64_t>(info.st_size),
      static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec};
}

bool unchanged_since(const std::filesystem::path& path, const std::optional<FileIdentity>& known) {
  if (!known || known->path != path) return false;
  const auto now = identify_file(path);
  return now && *now == *known;
}

}  // namespace vantry
