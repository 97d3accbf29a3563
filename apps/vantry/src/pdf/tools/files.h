#pragma once

#include <cstdint>
#include <expected>
#include <span>
#include <string>
#include <vector>

namespace pdf_tool {

// Returns the whole contents of a file, or a message naming the file and
// the system's reason.
std::expected<std::vector<std::uint8_t>, std::string> read_file(const std::string& path);

// A file being written so that a reader only ever sees the old file or the
// complete new one. The bytes go to a new temporary file beside the target,
// with a short random name and mode 0600 until it is complete, and that
// file is then renamed over the target. When the given path is a symbolic
// link, the file it leads to is the target and the link stays. A target
// that is replaced keeps its permission bits; a new one gets 0666 less the
// umask. A target that exists but is not a regular file is refused. The
// temporary file is removed when the value goes away unwritten, and also
// when the program is interrupted.
class OutputFile {
 public:
  // Creates the temporary file, so that an unwritable place is found
  // before any work is done.
  static std::expected<OutputFile, std::string> create(const std::string& path);

  OutputFile(OutputFile&& other) noexcept;
  OutputFile& operator=(OutputFile&&) = delete;
  ~OutputFile();

  // Writes the bytes, flushes them to disk and renames the file over the
  // target. On failure the target is left as it was.
  std::expected<void, std::string> commit(std::span<const std::uint8_t> bytes) &&;

 private:
  OutputFile(std::string given, std::string target, std::string temporary, int fd)
      : given_(std::move(given)),
        target_(std::move(target)),
        temporary_(std::move(temporary)),
        fd_(fd) {}
  void discard();

  std::string given_;      // as named by the user, for messages
  std::string target_;     // the file that is replaced
  std::string temporary_;  // empty once renamed or removed
  int fd_ = -1;
};

// Writes `bytes` to `path` through an OutputFile.
std::expected<void, std::string> replace_file(const std::string& path,
                                              std::span<const std::uint8_t> bytes);

}  // namespace pdf_tool
