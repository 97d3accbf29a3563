/*
 * Reads a finished PDF back the way a reader does. The constructor follows the last startxref to
 * an "xref\n0 " table and copies its fixed 20-byte entries. body slices an object from its listed
 * offset up to the next object's offset, and stream_data narrows that to the stream data. inflate
 * and unpredict undo zlib compression and PNG row prediction so image samples can be compared with
 * their source. A malformed file is reported as a non-fatal gtest failure and gives an empty
 * result.
 */
#include "pdf_file.h"

#include <cstdlib>

#include <gtest/gtest.h>
#include <zlib.h>

#include <string>

namespace pdf_test {

namespace {

// Parses the decimal text from pos up to the next newline; std::stoull throws when no digits are
// there.
std::uint64_t number_at(const std::string& text, std::size_t pos) {
  return std::stoull(text.substr(pos, text.find('\n', pos) - pos));
}

}  // namespace

PdfFile::PdfFile(std::span<const std::uint8_t> bytes) : bytes_(bytes.begin(), bytes.end()) {
  // rfind takes the last startxref in the file; its number starts right after the 10-character
  // "startxref\n".
  const auto start = bytes_.rfind("startxref\n");
  if (start == std::string::npos) {
    ADD_FAILURE() << "no startxref";
    return;
  }
  xref_offset_ = number_at(bytes_, start + 10);
  // The table must open with a subsection starting at object 0, so count covers every entry,
  // including the free entry 0.
  if (bytes_.compare(xref_offset_, 7, "xref\n0 ") != 0) {
    ADD_FAILURE() << "startxref does not point at the table";
    return;
  }
  const std::size_t count = number_at(bytes_, xref_offset_ + 7);
  // Entries start on the line after the subsection header and are exactly 20 bytes each. For
  // example, a count of 7 spans 140 bytes, and "trailer\n" must follow immediately.
  std::size_t pos = bytes_.find('\n', xref_offset_ + 7) + 1;
  for (std::size_t i = 0; i < count; ++i, pos += 20) {
    entries_.push_back(bytes_.substr(pos, 20));
  }
  if (bytes_.compare(pos, 8, "trailer\n") != 0) {
    ADD_FAILURE() << "no trailer after the table";
  }
}

std::string PdfFile::trailer() const {
  // Returns only the first line after "trailer\n", which holds the dictionary.
  const auto start = bytes_.find("trailer\n", xref_offset_);
  if (start == std::string::npos) return {};
  return bytes_.substr(start + 8, bytes_.find('\n', start + 8) - start - 8);
}

std::string PdfFile::body(std::uint32_t number) const {
  // Entry 0 is the free entry, so only 1 to count - 1 name objects.
  if (number == 0 || number >= entries_.size()) {
    ADD_FAILURE() << "no xref entry for object " << number;
    return {};
  }
  // The first 10 characters of an entry are the zero-padded byte offset.
  const std::uint64_t offset = std::stoull(entries_[number].substr(0, 10));
  const std::string head = std::to_string(number) + " 0 obj\n";
  if (bytes_.compare(offset, head.size(), head) != 0) {
    ADD_FAILURE() << "offset of object " << number << " does not point at it";
    return {};
  }
  // Objects are written back to back, though not all in number order, so
  // one ends where the next in the file (or the table) starts; this holds
  // even when stream data contains "endobj".
  std::uint64_t next = xref_offset_;
  for (std::size_t other = 1; other < entries_.size(); ++other) {
    // Free entries carry no " n" and do not mark where any object starts.
    if (entries_[other].find(" n") == std::string::npos) continue;
    const std::uint64_t start = std::stoull(entries_[other].substr(0, 10));
    // Keeps the nearest start after this object; for the object written last, that bound stays the
    // table offset.
    if (start > offset && start < next) next = start;
  }
  const std::size_t begin = offset + head.size();
  // Requiring next >= begin + 8 keeps next - 8 from falling before the body when an offset is
  // bogus.
  if (next < begin + 8 || bytes_.compare(next - 8, 8, "\nendobj\n") != 0) {
    ADD_FAILURE() << "object " << number << " does not end with endobj";
    return {};
  }
  return bytes_.substr(begin, next - 8 - begin);
}

std::string PdfFile::stream_data(std::uint32_t number) const {
  const std::string object = body(number);
  // ">>\nstream\n" is 10 bytes; the data then runs up to the "\nendstream" that body leaves at the
  // end after stripping "\nendobj\n".
  const auto start = object.find(">>\nstream\n");
  const std::string_view tail = "\nendstream";
  if (start == std::string::npos || !object.ends_with(tail)) {
    ADD_FAILURE() << "object " << number << " is not a stream";
    return {};
  }
  return object.substr(start + 10, object.size() - tail.size() - start - 10);
}

std::vector<std::uint8_t> inflate(std::string_view zlib_stream, std::size_t expected_size) {
  // The buffer has one byte beyond expected_size. An output one byte too long shows up in the
  // returned size; a longer one fails the status check.
  std::vector<std::uint8_t> out(expected_size + 1);
  uLongf size = out.size();
  const int status = uncompress(
      out.data(), &size, reinterpret_cast<const Bytef*>(zlib_stream.data()), zlib_stream.size());
  EXPECT_EQ(status, Z_OK);
  // uncompress sets size to the number of bytes it actually wrote.
  out.resize(size);
  return out;
}

namespace {

// PNG's Paeth predictor picks whichever of left a, above b and upper-left c is nearest to a + b -
// c, with ties going first to a, then to b. For example, a=10, b=20, c=15 gives p=15, distances 5,
// 5 and 0, so c is chosen.
std::uint8_t paeth(int a, int b, int c) {
  const int p = a + b - c;
  const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  return static_cast<std::uint8_t>(pa <= pb && pa <= pc ? a : pb <= pc ? b : c);
}

}  // namespace

std::vector<std::uint8_t> unpredict(std::span<const std::uint8_t> rows, std::size_t row_bytes,
                                    std::size_t bpp) {
  std::vector<std::uint8_t> out;
  // Each row is one filter byte plus row_bytes samples; with row_bytes 6, the input length must be
  // a multiple of 7.
  if (rows.size() % (row_bytes + 1) != 0) {
    ADD_FAILURE() << rows.size() << " bytes are no whole number of rows of " << row_bytes;
    return out;
  }
  // above starts as zeros because PNG treats the row before the first one as all zero.
  std::vector<std::uint8_t> above(row_bytes, 0), row(row_bytes);
  for (std::size_t start = 0; start < rows.size(); start += row_bytes + 1) {
    const std::uint8_t type = rows[start];
    for (std::size_t i = 0; i < row_bytes; ++i) {
      // Bytes of the first pixel have no left neighbour, so a and c are 0 while i < bpp.
      const int a = i >= bpp ? row[i - bpp] : 0;
      const int c = i >= bpp ? above[i - bpp] : 0;
      // Type 3 uses the floor of the average. Types above 4 fall to Paeth here and are reported
      // just below.
      const int predicted = type == 0   ? 0
                            : type == 1 ? a
                            : type == 2 ? above[i]
                            : type == 3 ? (a + above[i]) / 2
                                        : paeth(a, above[i], c);
      // The cast wraps the sum mod 256, matching PNG's byte-wise filters.
      row[i] = static_cast<std::uint8_t>(rows[start + 1 + i] + predicted);
    }
    EXPECT_LE(type, 4) << "row " << start / (row_bytes + 1);
    out.insert(out.end(), row.begin(), row.end());
    // After the swap, the decoded row becomes the next row's above; the old above buffer is fully
    // overwritten in the next pass.
    std::swap(row, above);
  }
  return out;
}

}  // namespace pdf_test
