#pragma once

#include <cstdint>
#include <expected>
#include <span>
#include <string>
#include <system_error>

namespace ocr::detail {

// A new file in the system's temporary directory, named ".tmp" + 6 random
// characters + the suffix, readable and writable by its owner only. It is
// removed when this object goes away, whatever happened in between.
class TempFile {
 public:
  static std::expected<TempFile, std::error_code> create(const std::string& suffix);

  TempFile(TempFile&& other) noexcept;
  TempFile& operator=(TempFile&&) = delete;
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;
  ~TempFile();

  const std::string& path() const { return path_; }

  // Writes all bytes and closes the file, so a reader sees it complete.
  std::error_code write_and_close(std::span<const std::uint8_t> bytes);

  // Writes all bytes after those written before; the file stays open.
  std::error_code write(std::span<const std::uint8_t> bytes);

  // Closes the file, so a reader sees it complete.
  std::error_code close();

 private:
  TempFile(std::string path, int fd) : path_(std::move(path)), fd_(fd) {}

  std::string path_;
  int fd_ = -1;
};

}  // namespace ocr::detail
