#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "files/replacing_file.h"

namespace pdf_tool {

// Returns the whole contents of a file, or a message naming the file and
// the system's reason.
std::expected<std::vector<std::uint8_t>, std::string> read_file(const std::string& path);

// A file being written so that a reader only ever sees the old file or the
// complete new one (see files::ReplacingFile: a temporary file beside the
// target, renamed over it once complete; links followed, modes kept, a new
// file 0666 less the umask). The temporary file is removed when the value
// goes away unwritten, and also when the program is interrupted.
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
  OutputFile(std::string given, files::ReplacingFile file);
  void discard();

  std::string given_;    // as named by the user, for messages
  std::string tracked_;  // the temporary file, while the interruption clean-up knows it
  std::optional<files::ReplacingFile> file_;
};

// Writes `bytes` to `path` through an OutputFile.
std::expected<void, std::string> replace_file(const std::string& path,
                                              std::span<const std::uint8_t> bytes);

}  // namespace pdf_tool
