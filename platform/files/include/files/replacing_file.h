#pragma once

#include <cstdint>
#include <expected>
#include <filesystem>
#include <span>

namespace files {

// Which step of a write failed, with the system's error number.
struct WriteError {
  enum class Step {
    kFollowLink,  // the path is a chain of links that cannot be followed
    kNotRegular,  // the target exists but is a folder, a device or a pipe
    kCreate,      // no new file could be made beside the target
    kWrite,       // writing, flushing or setting the mode failed
    kReplace,     // the new file could not take the target's place
  };
  Step step = Step::kWrite;
  int error = 0;
};

// A file being written so that a reader only ever sees the old file or the
// complete new one. The bytes go to a new temporary file beside the target
// (a short random name starting ".vantry-", mode 0600 until it is
// complete, locked while its writer lives), which is flushed to storage and
// renamed over the target; the folder is flushed too. When the path is a
// symbolic link, the file it leads to is the target and the link stays. A
// target that is replaced keeps its permission bits; a new one gets 0666
// less the creation mask. A target that exists but is not a regular file is
// refused. Temporary files that an earlier writer left behind in the
// folder (it was killed) are removed first. The temporary file is removed
// when the value goes away uncommitted.
class ReplacingFile {
 public:
  // Makes the temporary file, so that an unwritable place is found before
  // any work is done.
  static std::expected<ReplacingFile, WriteError> create(const std::filesystem::path& path);

  ReplacingFile(ReplacingFile&& other) noexcept;
  ReplacingFile& operator=(ReplacingFile&&) = delete;
  ~ReplacingFile();

  // Writes the bytes, flushes them and renames the file over the target.
  // On failure the target is left as it was and the temporary file is gone.
  std::expected<void, WriteError> commit(std::span<const std::uint8_t> bytes) &&;
  // The same for bytes that lie in several buffers, written one after the
  // other (a header and a large shared body need not be joined first).
  std::expected<void, WriteError> commit_parts(
      std::span<const std::span<const std::uint8_t>> parts) &&;

  // The temporary file; empty once it was renamed or removed.
  const std::filesystem::path& temporary() const { return temporary_; }

 private:
  ReplacingFile(std::filesystem::path target, std::filesystem::path temporary, int fd)
      : target_(std::move(target)), temporary_(std::move(temporary)), fd_(fd) {}
  void discard();

  std::filesystem::path target_;
  std::filesystem::path temporary_;
  int fd_ = -1;
};

// Writes `bytes` to `path` through a ReplacingFile.
std::expected<void, WriteError> replace_file(const std::filesystem::path& path,
                                             std::span<const std::uint8_t> bytes);

// Writes the parts, one after the other, to `path` through a ReplacingFile.
std::expected<void, WriteError> replace_file_parts(
    const std::filesystem::path& path, std::span<const std::span<const std::uint8_t>> parts);

}  // namespace files
