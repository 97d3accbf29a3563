/*
 * Reads whole files, and writes files by replacement through files::ReplacingFile, turning its
 * errors and errno values into messages that name the path and the system's reason.
 * OutputFile::create makes the temporary file and registers its path with the interruption
 * clean-up under a CleanupHold. commit and the destructor release the file and unregister the path
 * under a hold, so the file and the clean-up list change together. An OutputFile is committed at
 * most once, as an rvalue; a moved-from one holds neither file nor path. replace_file is create
 * followed at once by commit.
 */
#include "pdf/tools/files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "process/interruption.h"

namespace pdf_tool {

namespace {

// Gives for example "cannot open out.pdf: No such file or directory", the reason being strerror's
// text for the saved error number.
std::string failure(const std::string& what, const std::string& path, int error) {
  return what + " " + path + ": " + std::strerror(error);
}

// Each failing step of a ReplacingFile gets its own wording; kReplace breaks out of the switch to
// share the final line.
std::string described(const files::WriteError& error, const std::string& path) {
  switch (error.step) {
    case files::WriteError::Step::kFollowLink:
      return failure("cannot follow", path, error.error);
    case files::WriteError::Step::kNotRegular:
      return "cannot replace " + path + ": not a regular file";
    case files::WriteError::Step::kCreate:
      return failure("cannot create a file beside", path, error.error);
    case files::WriteError::Step::kWrite:
      return failure("cannot write", path, error.error);
    case files::WriteError::Step::kReplace:
      break;
  }
  return failure("cannot replace", path, error.error);
}

}  // namespace

std::expected<std::vector<std::uint8_t>, std::string> read_file(const std::string& path) {
  // O_CLOEXEC keeps the descriptor from being inherited by child processes started while it is
  // open.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::unexpected(failure("cannot open", path, errno));
  std::vector<std::uint8_t> bytes;
  // The size is not asked for beforehand: 64 KiB chunks are appended until end of file.
  std::uint8_t chunk[1 << 16];
  for (;;) {
    const ssize_t got = ::read(fd, chunk, sizeof chunk);
    // A read interrupted by a signal is retried rather than reported.
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      // errno is saved first because close may overwrite it.
      const int error = errno;
      ::close(fd);
      return std::unexpected(failure("cannot read", path, error));
    }
    // Zero bytes read marks end of file, so an empty file gives an empty vector.
    if (got == 0) break;
    bytes.insert(bytes.end(), chunk, chunk + got);
  }
  ::close(fd);
  return bytes;
}

// The clean-up is held off while the temporary file is made and tracked, so
// that an interruption cannot fall between the two.
std::expected<OutputFile, std::string> OutputFile::create(const std::string& path) {
  process::CleanupHold hold;
  auto file = files::ReplacingFile::create(path);
  if (!file) return std::unexpected(described(file.error(), path));
  hold.track_file(file->temporary().string());
  return OutputFile(path, std::move(*file));
}

OutputFile::OutputFile(std::string given, files::ReplacingFile file)
    : given_(std::move(given)), tracked_(file.temporary().string()), file_(std::move(file)) {}

// The source is emptied so that its destructor neither resets a file nor untracks a path a second
// time.
OutputFile::OutputFile(OutputFile&& other) noexcept
    : given_(std::move(other.given_)),
      tracked_(std::exchange(other.tracked_, {})),
      file_(std::exchange(other.file_, std::nullopt)) {}

OutputFile::~OutputFile() { discard(); }

void OutputFile::discard() {
  // Committed, discarded or moved-from: nothing to release, and no hold is taken.
  if (!file_ && tracked_.empty()) return;
  process::CleanupHold hold;
  file_.reset();
  if (!tracked_.empty()) hold.untrack_file(std::exchange(tracked_, {}));
}

std::expected<void, std::string> OutputFile::commit(std::span<const std::uint8_t> bytes) && {
  // A moved-from value has no file; it is reported as EBADF against the user's path instead of
  // dereferencing the empty optional.
  if (!file_) return std::unexpected(failure("cannot write", given_, EBADF));
  process::CleanupHold hold;
  // Whatever the outcome, the file is released and its path untracked below before the result is
  // looked at.
  const auto committed = std::move(*file_).commit(bytes);
  file_.reset();
  if (!tracked_.empty()) hold.untrack_file(std::exchange(tracked_, {}));
  if (!committed) return std::unexpected(described(committed.error(), given_));
  return {};
}

std::expected<void, std::string> replace_file(const std::string& path,
                                              std::span<const std::uint8_t> bytes) {
  // The temporary file is made before anything is written, so a target that cannot take it fails
  // here.
  auto file = OutputFile::create(path);
  if (!file) return std::unexpected(file.error());
  return std::move(*file).commit(bytes);
}

}  // namespace pdf_tool
