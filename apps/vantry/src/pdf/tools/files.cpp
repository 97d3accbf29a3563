#include "pdf/tools/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace pdf_tool {

namespace {

std::string failure(const std::string& what, const std::string& path, int error) {
  return what + " " + path + ": " + std::strerror(error);
}

// Creates a new, empty file beside `path` that no one else can have open.
std::expected<std::pair<int, std::string>, std::string> create_temporary(const std::string& path) {
  const std::filesystem::path target(path);
  for (int attempt = 0; attempt < 100; ++attempt) {
    auto name = target;
    name.replace_filename("." + target.filename().string() + ".tmp-" +
                          std::to_string(::getpid()) + "-" + std::to_string(attempt));
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) return std::pair{fd, name.string()};
    if (errno != EEXIST) return std::unexpected(failure("cannot create a file beside", path, errno));
  }
  return std::unexpected(failure("cannot create a file beside", path, EEXIST));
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

// Keeps the permissions of a file being replaced; a new file gets the
// usual 0666 less the umask, which open() already applied.
bool keep_mode_of(const std::string& path, int fd) {
  struct stat existing {};
  if (::stat(path.c_str(), &existing) != 0 || !S_ISREG(existing.st_mode)) return true;
  return ::fchmod(fd, existing.st_mode & 07777) == 0;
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

std::expected<void, std::string> replace_file(const std::string& path,
                                              std::span<const std::uint8_t> bytes) {
  const auto temporary = create_temporary(path);
  if (!temporary) return std::unexpected(temporary.error());
  const auto [fd, temporary_path] = *temporary;
  const bool written = write_all(fd, bytes) && keep_mode_of(path, fd) && ::fsync(fd) == 0;
  const int write_error = errno;
  const bool closed = ::close(fd) == 0;
  if (!written || !closed) {
    ::unlink(temporary_path.c_str());
    return std::unexpected(failure("cannot write", path, written ? errno : write_error));
  }
  if (::rename(temporary_path.c_str(), path.c_str()) != 0) {
    const int rename_error = errno;
    ::unlink(temporary_path.c_str());
    return std::unexpected(failure("cannot replace", path, rename_error));
  }
  sync_directory_of(path);
  return {};
}

}  // namespace pdf_tool
