#include "scanning/save_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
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

// The file a write to `path` must replace: where a symbolic link leads.
std::filesystem::path resolved_target(const std::filesystem::path& path) {
  std::error_code error;
  if (std::filesystem::is_symlink(std::filesystem::symlink_status(path, error))) {
    auto target = std::filesystem::canonical(path, error);
    if (!error) return target;
  }
  return path;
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
  const std::filesystem::path target = resolved_target(path);
  std::filesystem::path folder = target.parent_path();
  if (folder.empty()) folder = ".";
  std::string temporary = (folder / ".vantry-XXXXXX").string();
  const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) return false;
  bool written = set_mode(fd, target) && write_all(fd, bytes) && ::fsync(fd) == 0;
  written = (::close(fd) == 0) && written;
  if (written && ::rename(temporary.c_str(), target.c_str()) == 0) {
    sync_folder(folder);
    return true;
  }
  ::unlink(temporary.c_str());
  return false;
}

}  // namespace vantry::scanning
