#include "pdf_file.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <string>

namespace pdf_test {

namespace {

std::uint64_t number_at(const std::string& text, std::size_t pos) {
  return std::stoull(text.substr(pos, text.find('\n', pos) - pos));
}

}  // namespace

PdfFile::PdfFile(std::span<const std::uint8_t> bytes) : bytes_(bytes.begin(), bytes.end()) {
  const auto start = bytes_.rfind("startxref\n");
  if (start == std::string::npos) {
    ADD_FAILURE() << "no startxref";
    return;
  }
  xref_offset_ = number_at(bytes_, start + 10);
  if (bytes_.compare(xref_offset_, 7, "xref\n0 ") != 0) {
    ADD_FAILURE() << "startxref does not point at the table";
    return;
  }
  const std::size_t count = number_at(bytes_, xref_offset_ + 7);
  std::size_t pos = bytes_.find('\n', xref_offset_ + 7) + 1;
  for (std::size_t i = 0; i < count; ++i, pos += 20) {
    entries_.push_back(bytes_.substr(pos, 20));
  }
  if (bytes_.compare(pos, 8, "trailer\n") != 0) {
    ADD_FAILURE() << "no trailer after the table";
  }
}

std::string PdfFile::trailer() const {
  const auto start = bytes_.find("trailer\n", xref_offset_);
  if (start == std::string::npos) return {};
  return bytes_.substr(start + 8, bytes_.find('\n', start + 8) - start - 8);
}

std::string PdfFile::body(std::uint32_t number) const {
  if (number == 0 || number >= entries_.size()) {
    ADD_FAILURE() << "no xref entry for object " << number;
    return {};
  }
  const std::uint64_t offset = std::stoull(entries_[number].substr(0, 10));
  const std::string head = std::to_string(number) + " 0 obj\n";
  if (bytes_.compare(offset, head.size(), head) != 0) {
    ADD_FAILURE() << "offset of object " << number << " does not point at it";
    return {};
  }
  // Objects are written back to back, so one ends where the next one (or
  // the table) starts; this holds even when stream data contains "endobj".
  const std::uint64_t next =
      number + 1 < entries_.size() ? std::stoull(entries_[number + 1].substr(0, 10)) : xref_offset_;
  const std::size_t begin = offset + head.size();
  if (next < begin + 8 || bytes_.compare(next - 8, 8, "\nendobj\n") != 0) {
    ADD_FAILURE() << "object " << number << " does not end with endobj";
    return {};
  }
  return bytes_.substr(begin, next - 8 - begin);
}

std::string PdfFile::stream_data(std::uint32_t number) const {
  const std::string object = body(number);
  const auto start = object.find(">>\nstream\n");
  const std::string_view tail = "\nendstream";
  if (start == std::string::npos || !object.ends_with(tail)) {
    ADD_FAILURE() << "object " << number << " is not a stream";
    return {};
  }
  return object.substr(start + 10, object.size() - tail.size() - start - 10);
}

std::vector<std::uint8_t> inflate(std::string_view zlib_stream, std::size_t expected_size) {
  std::vector<std::uint8_t> out(expected_size + 1);
  uLongf size = out.size();
  const int status = uncompress(out.data(), &size, reinterpret_cast<const Bytef*>(zlib_stream.data()),
                                zlib_stream.size());
  EXPECT_EQ(status, Z_OK);
  out.resize(size);
  return out;
}

}  // namespace pdf_test
