#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pdf_test {

// A finished PDF file read back the way a reader finds its objects: through
// startxref, the cross-reference table and the offsets it lists. Each
// accessor reports a malformed file as a test failure and returns empty.
class PdfFile {
 public:
  explicit PdfFile(std::span<const std::uint8_t> bytes);

  const std::string& bytes() const { return bytes_; }
  std::uint64_t xref_offset() const { return xref_offset_; }
  // The raw entries of the table, the free entry first, each as written.
  const std::vector<std::string>& xref_entries() const { return entries_; }
  // The trailer dictionary line, e.g. "<< /Size 7 /Root 6 0 R >>".
  std::string trailer() const;

  std::size_t object_count() const { return entries_.empty() ? 0 : entries_.size() - 1; }
  // The body of object `number`, between "N 0 obj\n" and "\nendobj\n".
  std::string body(std::uint32_t number) const;
  // The bytes between "stream\n" and "\nendstream" of a stream object.
  std::string stream_data(std::uint32_t number) const;

 private:
  std::string bytes_;
  std::uint64_t xref_offset_ = 0;
  std::vector<std::string> entries_;
};

// Inflates a zlib stream with zlib itself, a decoder independent of the
// writer's compressor.
std::vector<std::uint8_t> inflate(std::string_view zlib_stream, std::size_t expected_size);

// Undoes PNG row prediction (each row a filter-type byte, then `row_bytes`
// filtered bytes; `bpp` bytes a pixel, at least 1) and gives the rows'
// samples. A malformed row is a test failure.
std::vector<std::uint8_t> unpredict(std::span<const std::uint8_t> rows, std::size_t row_bytes,
                                    std::size_t bpp);

}  // namespace pdf_test
