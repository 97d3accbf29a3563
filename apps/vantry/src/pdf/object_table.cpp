/*
 * Keeps a document's objects in memory as bodies or stream parts, then serialize writes header,
 * objects and cross-reference table into one byte vector. Objects are numbered by position, so
 * replace can rewrite a body after later objects refer to it. Each object's start offset is
 * recorded as it is written and becomes its 20-byte cross-reference entry, and the trailer points
 * at the offset where the table begins.
 */
#include "pdf/object_table.h"

#include <utility>

#include "pdf/number_format.h"

namespace pdf {

namespace {

// The binary comment after the header tells transfer tools the file is not
// text.
constexpr std::string_view kHeader = "%PDF-1.7\n\x25\xE2\xE3\xCF\xD3\n";
// Entry for object 0, which always heads the table.
constexpr std::string_view kFreeEntry = "0000000000 65535 f \n";
constexpr std::string_view kStreamEnd = "\nendstream";

void append_bytes(std::vector<std::uint8_t>& out, std::string_view text) {
  out.insert(out.end(), text.begin(), text.end());
}

// Writes every object in number order and returns where each one starts.
std::vector<std::uint64_t> append_objects(std::vector<std::uint8_t>& out, const ObjectTable& table) {
  // Offset i - 1 belongs to object i, counted from the start of the file, header included.
  std::vector<std::uint64_t> offsets;
  offsets.reserve(table.size());
  std::string head;
  for (std::uint32_t i = 1; i <= table.size(); ++i) {
    offsets.push_back(out.size());
    head.clear();
    append_unsigned(head, i);
    head += " 0 obj\n";
    append_bytes(out, head);
    table.append_body(i, out);
    append_bytes(out, "\nendobj\n");
  }
  return offsets;
}

// The cross-reference table, every entry 20 bytes, and the trailer.
std::string cross_reference(const std::vector<std::uint64_t>& offsets, std::uint32_t root,
                            std::uint64_t xref_offset) {
  // One more than the objects, for object 0.
  const std::uint64_t size = offsets.size() + 1;
  std::string tail = "xref\n0 ";
  append_unsigned(tail, size);
  tail += '\n';
  tail += kFreeEntry;
  for (const std::uint64_t offset : offsets) {
    append_padded(tail, offset, 10);
    tail += " 00000 n \n";
  }
  tail += "trailer\n<< /Size ";
  append_unsigned(tail, size);
  tail += " /Root ";
  append_unsigned(tail, root);
  tail += " 0 R >>\nstartxref\n";
  append_unsigned(tail, xref_offset);
  tail += "\n%%EOF\n";
  return tail;
}

}  // namespace

// After the push the new object's position, and so its number, is the size.
std::uint32_t ObjectTable::add_object(std::string body) {
  objects_.push_back({std::move(body), {}, false});
  return size();
}

std::uint32_t ObjectTable::add_stream(std::string_view extra, std::span<const std::uint8_t> data) {
  // Copies the span, then takes the moving overload.
  return add_stream(extra, std::vector<std::uint8_t>(data.begin(), data.end()));
}

std::uint32_t ObjectTable::add_stream(std::string_view extra, std::vector<std::uint8_t>&& data) {
  std::string dictionary = "<< /Length ";
  // Counts only the data, not the "\nendstream" that append_body adds after it.
  append_unsigned(dictionary, data.size());
  dictionary += extra;
  dictionary += " >>\nstream\n";
  objects_.push_back({std::move(dictionary), std::move(data), true});
  return size();
}

void ObjectTable::replace(std::uint32_t number, std::string body) {
  // at() throws std::out_of_range for 0, which wraps to a huge index, or for a number past the
  // end; a stream replaced this way becomes a plain object.
  objects_.at(number - 1) = {std::move(body), {}, false};
}

std::string ObjectTable::body(std::uint32_t number) const {
  std::vector<std::uint8_t> bytes;
  append_body(number, bytes);
  return {bytes.begin(), bytes.end()};
}

std::size_t ObjectTable::body_size(std::uint32_t number) const {
  const Object& o = object(number);
  // The same count of bytes that append_body writes.
  return o.text.size() + (o.stream ? o.data.size() + kStreamEnd.size() : 0);
}

void ObjectTable::append_body(std::uint32_t number, std::vector<std::uint8_t>& out) const {
  const Object& o = object(number);
  append_bytes(out, o.text);
  if (o.stream) {
    out.insert(out.end(), o.data.begin(), o.data.end());
    append_bytes(out, kStreamEnd);
  }
}

std::vector<std::uint8_t> serialize(const ObjectTable& table, std::uint32_t root) {
  // Only a reservation to avoid regrowth: 20 bytes for each cross-reference entry including object
  // 0, 128 for the trailer, and 32 per object for its "N 0 obj\n" and "\nendobj\n" framing; if the
  // estimate falls short the vector still grows.
  std::size_t total = kHeader.size() + 20 * (std::size_t{table.size()} + 1) + 128;
  for (std::uint32_t i = 1; i <= table.size(); ++i) {
    total += table.body_size(i) + 32;
  }
  std::vector<std::uint8_t> out;
  out.reserve(total);
  append_bytes(out, kHeader);
  const std::vector<std::uint64_t> offsets = append_objects(out, table);
  // startxref must name where the "xref" keyword starts, right after the last object.
  const std::uint64_t xref_offset = out.size();
  append_bytes(out, cross_reference(offsets, root, xref_offset));
  return out;
}

}  // namespace pdf
