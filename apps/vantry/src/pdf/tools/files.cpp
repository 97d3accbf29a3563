#include "pdf/tools/files.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <utility>

#include "process/interruption.h"

namespace pdf_tool {

namespace {

// Like the system's own limit on links followed while opening a path.
constexpr int kMaxLinks = 40;

std::string failure(const std::string& what, const std::string& path, int error) {
  return what + " " + path + ": " + std::strerror(error);
}

// Follows the last component of `path` through symbolic links to the file
// that would be written; a path that does not exist yet is its own target.
std::expected<std::filesystem::path, int> link_target(std::filesystem::path path) {
  for (int hop = 0; hop < kMaxLinks; ++hop) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
    std::error_code ec;
    const std::filesystem::path next = std::filesystem::read_symlink(path, ec);
    if (ec) return std::unexpected(ec.value());
    path = next.is_absolute() ? next : path.parent_path() / next;
  }
  return std::unexpected(ELOOP);
}

// The process's umask, read without changing it: other threads may be
// creating files meanwhile.
mode_t current_umask() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with("Umask:")) {
      return static_cast<mode_t>(std::stoul(line.substr(6), nullptr, 8));
    }
  }
  return 022;
}

// The mode the finished file gets: that of the file it replaces, or what a
// newly created file would get.
mode_t target_mode(const std::string& target) {
  struct stat existing {};
  if (::stat(target.c_str(), &existing) == 0 && S_ISREG(existing.st_mode)) {
    return existing.st_mode & 07777;
  }
  return 0666 & ~current_umask();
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

// Makes the rename itself survive a crash.
void sync_directory_of(const std::string& path) {
  auto directory = std::filesystem::path(path).parent_path();
  if (directory.empty()) directory = ".";
  const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

std::expected<std::vector<std::uint8_t>, std::string> read_file(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::unexpected(failure("cannot open", path, errno));
  std::vector<std::uint8_t> bytes;
  std::uint8_t chunk[1 << 16];
  for (;;) {
    const ssize_t got = ::read(fd, chunk, sizeof chunk);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      const int error = errno;
      ::close(fd);
      return std::unexpected(failure("cannot read", path, error));
    }
    if (got == 0) break;
    bytes.insert(bytes.end(), chunk, chunk + got);
  }
  ::close(fd);
  return bytes;
}

// The temporary name is short whatever the target is called, so a target
// name near the system's limit still works; mkostemp creates it
// exclusively, with mode 0600 and a random part from the system.
std::expected<OutputFile, std::string> OutputFile::create(const std::string& path) {
  const auto target = link_target(path);
  if (!target) return std::unexpected(failure("cannot follow", path, target.error()));
  // A device, a pipe or a folder is written to or listed, never replaced:
  // renaming over /dev/null would put a plain file in its place.
  struct stat existing {};
  if (::stat(target->c_str(), &existing) == 0 && !S_ISREG(existing.st_mode))
    return std::unexpected("cannot replace " + path + ": not a regular file");
  auto directory = target->parent_path();
  if (directory.empty()) directory = ".";
  std::string pattern = (directory / ".vantry-pdf-XXXXXX").string();
  process::CleanupHold hold;
  const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
  if (fd < 0) return std::unexpected(failure("cannot create a file beside", path, errno));
  hold.track_file(pattern);
  return OutputFile(path, target->string(), pattern, fd);
}

OutputFile::OutputFile(OutputFile&& other) noexcept
    : given_(std::move(other.given_)),
      target_(std::move(other.target_)),
      temporary_(std::exchange(other.temporary_, {})),
      fd_(std::exchange(other.fd_, -1)) {}

OutputFile::~OutputFile() { discard(); }

void OutputFile::discard() {
  if (fd_ >= 0) ::close(std::exchange(fd_, -1));
  if (temporary_.empty()) return;
  process::CleanupHold hold;
  ::unlink(temporary_.c_str());
  hold.untrack_file(std::exchange(temporary_, {}));
}

std::expected<void, std::string> OutputFile::commit(std::span<const std::uint8_t> bytes) && {
  // The file is widened to its final mode only once it is complete.
  const bool written =
      write_all(fd_, bytes) && ::fsync(fd_) == 0 && ::fchmod(fd_, target_mode(target_)) == 0;
  const int write_error = errno;
  const bool closed = ::close(std::exchange(fd_, -1)) == 0;
  if (!written || !closed) {
    discard();
    return std::unexpected(failure("cannot write", given_, written ? errno : write_error));
  }
  process::CleanupHold hold;
  if (::rename(temporary_.c_str(), target_.c_str()) != 0) {
    const int rename_error = errno;
    ::unlink(temporary_.c_str());
    hold.untrack_file(std::exchange(temporary_, {}));
    return std::unexpected(failure("cannot replace", given_, rename_error));
  }
  hold.untrack_file(std::exchange(temporary_, {}));
  sync_directory_of(target_);
  return {};
}

std::expected<void, std::string> replace_file(const std::string& path,
                                              std::span<const std::uint8_t> bytes) {
  auto file = OutputFile::create(path);
  if (!file) return std::unexpected(file.error());
  return std::move(*file).commit(bytes);
}

}  // namespace pdf_tool
