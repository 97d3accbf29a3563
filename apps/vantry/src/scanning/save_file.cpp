#include "scanning/save_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <optional>
#include <string>
#include <system_error>

namespace vantry::scanning {

namespace {

// The process's file creation mask, read without changing it (umask() would
// change it for every thread for a moment).
mode_t creation_mask() {
  std::ifstream status("/proc/self/status");
  std::string key;
  while (status >> key) {
    if (key == "Umask:") {
      std::string value;
      status >> value;
      return static_cast<mode_t>(std::stoul(value, nullptr, 8));
    }
  }
  return 022;
}

// Like the system's own limit on links followed while opening a path.
constexpr int kMaxLinks = 40;

// The file a write to `path` must replace: where a chain of symbolic links
// leads, also when its end does not exist yet (the link is kept and the
// file it names is made). Nothing for a chain that does not end.
std::optional<std::filesystem::path> resolved_target(std::filesystem::path path) {
  for (int hop = 0; hop < kMaxLinks; ++hop) {
    std::error_code error;
    if (!std::filesystem::is_symlink(std::filesystem::symlink_status(path, error))) return path;
    const std::filesystem::path next = std::filesystem::read_symlink(path, error);
    if (error) return std::nullopt;
    path = next.is_absolute() ? next : path.parent_path() / next;
  }
  return std::nullopt;
}

bool write_all(int fd, std::span<const std::uint8_t> bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes = bytes.subspan(static_cast<std::size_t>(written));
  }
  return true;
}

// Gives the new file the mode the replaced one had, or 0600 less the mask.
// Done only once the file is complete: until then it stays 0600, as
// created, so a private file's new content is never readable by others.
bool set_mode(int fd, const std::filesystem::path& target) {
  struct stat existing {};
  const mode_t mode = ::stat(target.c_str(), &existing) == 0 ? (existing.st_mode & 07777)
                                                             : (0600 & ~creation_mask());
  return ::fchmod(fd, mode) == 0;
}

void sync_folder(const std::filesystem::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

bool write_file_replacing(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
  const std::optional<std::filesystem::path> resolved = resolved_target(path);
  if (!resolved) return false;
  const std::filesystem::path& target = *resolved;
  // A device, a pipe or a folder is never replaced by a plain file.
  struct stat existing {};
  if (::stat(target.c_str(), &existing) == 0 && !S_ISREG(existing.st_mode)) return false;
  std::filesystem::path folder = target.parent_path();
  if (folder.empty()) folder = ".";
  std::string temporary = (folder / ".vantry-XXXXXX").string();
  // A short name whatever the target is called, so a name near the
  // system's limit still works; created exclusively with mode 0600.
  const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) return false;
  bool written = write_all(fd, bytes) && ::fsync(fd) == 0 && set_mode(fd, target);
  written = (::close(fd) == 0) && written;
  if (written && ::rename(temporary.c_str(), target.c_str()) == 0) {
    sync_folder(folder);
    return true;
  }
  ::unlink(temporary.c_str());
  return false;
}

}  // namespace vantry::scanning
