#include "temp_file.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <utility>
#include <vector>

#include "process/interruption.h"

namespace ocr::detail {
namespace {

std::error_code last_error() { return {errno, std::system_category()}; }

}  // namespace

// mkostemps picks the random part from the system's random source, creates
// the file exclusively (no following of a planted link) with mode 0600, and
// close-on-exec keeps the descriptor out of children started meanwhile.
std::expected<TempFile, std::error_code> TempFile::create(const std::string& suffix) {
  std::error_code ec;
  const std::filesystem::path dir = std::filesystem::temp_directory_path(ec);
  if (ec) return std::unexpected(ec);
  std::string pattern = (dir / (".tmpXXXXXX" + suffix)).string();
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  // Tracked in the same step, so an interrupted program removes it.
  process::CleanupHold hold;
  const int fd = ::mkostemps(buffer.data(), static_cast<int>(suffix.size()), O_CLOEXEC);
  if (fd < 0) return std::unexpected(last_error());
  hold.track_file(buffer.data());
  return TempFile(std::string(buffer.data()), fd);
}

TempFile::TempFile(TempFile&& other) noexcept
    : path_(std::move(other.path_)), fd_(std::exchange(other.fd_, -1)) {
  other.path_.clear();
}

TempFile::~TempFile() {
  if (fd_ >= 0) ::close(fd_);
  if (path_.empty()) return;
  process::CleanupHold hold;
  ::unlink(path_.c_str());
  hold.untrack_file(path_);
}

std::error_code TempFile::write_and_close(std::span<const std::uint8_t> bytes) {
  if (std::error_code ec = write(bytes)) return ec;
  return close();
}

std::error_code TempFile::write(std::span<const std::uint8_t> bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return last_error();
    bytes = bytes.subspan(static_cast<std::size_t>(n));
  }
  return {};
}

std::error_code TempFile::close() {
  const int fd = std::exchange(fd_, -1);
  if (::close(fd) != 0) return last_error();
  return {};
}

}  // namespace ocr::detail
