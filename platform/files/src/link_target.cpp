#include "files/link_target.h"

#include <sys/stat.h>

#include <cerrno>
#include <system_error>

namespace files {

namespace {
// Like the system's own limit on links followed while opening a path.
constexpr int kMaxLinks = 40;
}  // namespace

std::expected<std::filesystem::path, int> link_target(std::filesystem::path path) {
  for (int hop = 0; hop < kMaxLinks; ++hop) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
    std::error_code error;
    const std::filesystem::path next = std::filesystem::read_symlink(path, error);
    if (error) return std::unexpected(error.value());
    path = next.is_absolute() ? next : path.parent_path() / next;
  }
  return std::unexpected(ELOOP);
}

}  // namespace files
