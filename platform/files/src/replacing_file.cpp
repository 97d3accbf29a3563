#include "files/replacing_file.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <utility>

#include "files/file_mode.h"
#include "files/link_target.h"
#include "files/stale_temporaries.h"

namespace files {

namespace {

std::unexpected<WriteError> failed(WriteError::Step step, int error) {
  return std::unexpected(WriteError{step, error});
}

std::filesystem::path folder_of(const std::filesystem::path& target) {
  std::filesystem::path folder = target.parent_path();
  return folder.empty() ? "." : folder;
}

// A device, a pipe or a folder is written to or listed, never replaced:
// renaming over /dev/null would put a plain file in its place.
bool is_other_than_file(const std::filesystem::path& target) {
  struct stat existing {};
  return ::stat(target.c_str(), &existing) == 0 && !S_ISREG(existing.st_mode);
}

// The mode the finished file gets: that of the file it replaces, or what a
// newly created file would get.
mode_t final_mode(const std::filesystem::path& target) {
  struct stat existing {};
  if (::stat(target.c_str(), &existing) == 0 && S_ISREG(existing.st_mode))
    return existing.st_mode & 07777;
  return new_file_mode();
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
void sync_folder(const std::filesystem::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

// The temporary name is short whatever the target is called, so a target
// name near the system's limit still works; mkostemp creates it
// exclusively, with mode 0600 and a random part from the system.
std::expected<ReplacingFile, WriteError> ReplacingFile::create(const std::filesystem::path& path) {
  auto target = link_target(path);
  if (!target) return failed(WriteError::Step::kFollowLink, target.error());
  if (is_other_than_file(*target)) return failed(WriteError::Step::kNotRegular, EINVAL);
  const std::filesystem::path folder = folder_of(*target);
  remove_stale_temporaries(folder);
  std::string temporary = (folder / ".vantry-XXXXXX").string();
  const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) return failed(WriteError::Step::kCreate, errno);
  // Tells a later writer in this folder that this file is still in use. A
  // file system without locks only loses that: such a file stays.
  ::flock(fd, LOCK_EX | LOCK_NB);
  return ReplacingFile(std::move(*target), std::move(temporary), fd);
}

ReplacingFile::ReplacingFile(ReplacingFile&& other) noexcept
    : target_(std::move(other.target_)),
      temporary_(std::exchange(other.temporary_, {})),
      fd_(std::exchange(other.fd_, -1)) {}

ReplacingFile::~ReplacingFile() { discard(); }

void ReplacingFile::discard() {
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
  temporary_.clear();
  if (fd_ >= 0) ::close(std::exchange(fd_, -1));
}

std::expected<void, WriteError> ReplacingFile::commit(std::span<const std::uint8_t> bytes) && {
  const std::span<const std::uint8_t> parts[] = {bytes};
  return std::move(*this).commit_parts(parts);
}

std::expected<void, WriteError> ReplacingFile::commit_parts(
    std::span<const std::span<const std::uint8_t>> parts) && {
  if (fd_ < 0) return failed(WriteError::Step::kWrite, EBADF);
  bool written = true;
  for (const auto& part : parts) written = written && write_all(fd_, part);
  // The file is widened to its final mode only once it is complete, so a
  // private file's new content is never readable by others.
  if (!written || ::fsync(fd_) != 0 || ::fchmod(fd_, final_mode(target_)) != 0) {
    const int error = errno;
    discard();
    return failed(WriteError::Step::kWrite, error);
  }
  // Something else may have taken the target's place meanwhile.
  if (is_other_than_file(target_)) {
    discard();
    return failed(WriteError::Step::kNotRegular, EINVAL);
  }
  // Renamed while still open and locked, so no one takes it for left behind.
  if (::rename(temporary_.c_str(), target_.c_str()) != 0) {
    const int error = errno;
    discard();
    return failed(WriteError::Step::kReplace, error);
  }
  temporary_.clear();
  ::close(std::exchange(fd_, -1));
  sync_folder(folder_of(target_));
  return {};
}

std::expected<void, WriteError> replace_file(const std::filesystem::path& path,
                                             std::span<const std::uint8_t> bytes) {
  auto file = ReplacingFile::create(path);
  if (!file) return std::unexpected(file.error());
  return std::move(*file).commit(bytes);
}

std::expected<void, WriteError> replace_file_parts(
    const std::filesystem::path& path, std::span<const std::span<const std::uint8_t>> parts) {
  auto file = ReplacingFile::create(path);
  if (!file) return std::unexpected(file.error());
  return std::move(*file).commit_parts(parts);
}

}  // namespace files
