#include "pdf/object_writer.h"

#include <new>
#include <stdexcept>
#include <string>

#include "pdf/memory_advice.h"
#include "pdf/number_format.h"

namespace pdf {

namespace {

// The binary comment after the header tells transfer tools the file is not
// text.
constexpr std::string_view kHeader = "%PDF-1.7\n\x25\xE2\xE3\xCF\xD3\n";
constexpr std::string_view kFreeEntry = "0000000000 65535 f \n";
constexpr std::string_view kObjectEnd = "\nendobj\n";
// The offset of a number set aside and not written: a free entry.
constexpr std::uint64_t kUnwritten = UINT64_MAX;

}  // namespace

ObjectWriter::ObjectWriter(std::size_t expected_size) {
  // Only a hint: a size beyond the machine's memory is not even asked for.
  if (!fits_in_memory(expected_size)) expected_size = 0;
  try {
    out_.reserve(expected_size);
    prefer_huge_pages(out_.data(), out_.capacity());
  } catch (const std::bad_alloc&) {
    // Only a hint: the buffer grows as needed instead.
  } catch (const std::length_error&) {
    // The same for a hint beyond any possible size.
  }
  append(kHeader);
}

void ObjectWriter::append(std::string_view text) {
  out_.insert(out_.end(), text.begin(), text.end());
}

void ObjectWriter::begin_object(std::uint32_t number) {
  offsets_.at(number - 1) = out_.size();
  std::string head;
  append_unsigned(head, number);
  head += " 0 obj\n";
  append(head);
}

std::uint32_t ObjectWriter::reserve() {
  offsets_.push_back(kUnwritten);
  return next_number() - 1;
}

void ObjectWriter::add_object_at(std::uint32_t number, std::string_view body) {
  if (number == 0 || number > offsets_.size() || offsets_[number - 1] != kUnwritten)
    throw std::logic_error("object number not set aside");
  begin_object(number);
  append(body);
  append(kObjectEnd);
}

std::uint32_t ObjectWriter::add_object(std::string_view body) {
  begin_object(reserve());
  append(body);
  append(kObjectEnd);
  return next_number() - 1;
}

std::uint32_t ObjectWriter::add_stream(std::string_view extra, std::span<const std::uint8_t> data) {
  begin_object(reserve());
  std::string dictionary = "<< /Length ";
  append_unsigned(dictionary, data.size());
  dictionary += extra;
  dictionary += " >>\nstream\n";
  append(dictionary);
  out_.insert(out_.end(), data.begin(), data.end());
  append("\nendstream");
  append(kObjectEnd);
  return next_number() - 1;
}

std::vector<std::uint8_t> ObjectWriter::finish(std::uint32_t root, std::string_view extra) && {
  const std::uint64_t xref_offset = out_.size();
  const std::uint64_t size = offsets_.size() + 1;
  std::string tail = "xref\n0 ";
  append_unsigned(tail, size);
  tail += '\n';
  tail += kFreeEntry;
  for (const std::uint64_t offset : offsets_) {
    if (offset == kUnwritten) {
      tail += kFreeEntry;
      continue;
    }
    append_padded(tail, offset, 10);
    tail += " 00000 n \n";
  }
  tail += "trailer\n<< /Size ";
  append_unsigned(tail, size);
  tail += " /Root ";
  append_unsigned(tail, root);
  tail += " 0 R";
  tail += extra;
  tail += " >>\nstartxref\n";
  append_unsigned(tail, xref_offset);
  tail += "\n%%EOF\n";
  append(tail);
  return std::move(out_);
}

}  // namespace pdf
