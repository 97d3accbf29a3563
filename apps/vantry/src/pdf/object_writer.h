#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace pdf {

// Writes the numbered objects of one file straight into its bytes, in
// number order except for numbers set aside, remembering where each one
// starts. An object's number is
// its 1-based position. Writing in place, rather than keeping bodies to
// join later, puts each compressed image into memory once.
class ObjectWriter {
 public:
  // Starts the file with its header. `expected_size` is a hint that lets
  // the buffer be set aside once instead of growing.
  explicit ObjectWriter(std::size_t expected_size = 0);

  // Writes an object and returns its number.
  std::uint32_t add_object(std::string_view body);

  // Writes a stream object whose dictionary holds /Length, then `extra` as
  // given (each entry with a leading space), and returns its number.
  std::uint32_t add_stream(std::string_view extra, std::span<const std::uint8_t> data);

  // Sets the next number aside for an object written later by
  // add_object_at, so that the objects before it can refer to it while
  // what it holds is not known yet. Returns the number.
  std::uint32_t reserve();

  // Writes the object of a number set aside by reserve.
  void add_object_at(std::uint32_t number, std::string_view body);

  // The number the next object will get.
  std::uint32_t next_number() const { return static_cast<std::uint32_t>(offsets_.size() + 1); }

  // Appends the cross-reference table (20-byte entries) and the trailer
  // naming `root`, with `extra` entries after it (each with a leading
  // space), and hands over the file.
  std::vector<std::uint8_t> finish(std::uint32_t root, std::string_view extra = {}) &&;

  // The file's bytes so far.
  std::span<const std::uint8_t> bytes() const { return out_; }

 private:
  void append(std::string_view text);
  void begin_object(std::uint32_t number);

  std::vector<std::uint8_t> out_;
  std::vector<std::uint64_t> offsets_;
};

}  // namespace pdf
