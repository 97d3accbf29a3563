#include "pdf/object_table.h"

#include <utility>

#include "pdf/number_format.h"

namespace pdf {

namespace {

// The binary comment after the header tells transfer tools the file is not
// text.
constexpr std::string_view kHeader = "%PDF-1.7\n\x25\xE2\xE3\xCF\xD3\n";
constexpr std::string_view kFreeEntry = "0000000000 65535 f \n";

void append_bytes(std::vector<std::uint8_t>& out, std::string_view text) {
  out.insert(out.end(), text.begin(), text.end());
}

}  // namespace

std::uint32_t ObjectTable::add_object(std::string body) {
  bodies_.push_back(std::move(body));
  return size();
}

std::uint32_t ObjectTable::add_stream(std::string_view extra, std::span<const std::uint8_t> data) {
  std::string body = "<< /Length ";
  append_unsigned(body, data.size());
  body += extra;
  body += " >>\nstream\n";
  body.reserve(body.size() + data.size() + 10);
  body.append(reinterpret_cast<const char*>(data.data()), data.size());
  body += "\nendstream";
  return add_object(std::move(body));
}

void ObjectTable::replace(std::uint32_t number, std::string body) {
  bodies_.at(number - 1) = std::move(body);
}

std::vector<std::uint8_t> serialize(const ObjectTable& table, std::uint32_t root) {
  const std::uint32_t count = table.size();
  std::size_t total = kHeader.size() + 20 * (std::size_t{count} + 1) + 128;
  for (std::uint32_t i = 1; i <= count; ++i) {
    total += table.body(i).size() + 32;
  }
  std::vector<std::uint8_t> out;
  out.reserve(total);
  append_bytes(out, kHeader);

  std::vector<std::uint64_t> offsets;
  offsets.reserve(count);
  std::string line;
  for (std::uint32_t i = 1; i <= count; ++i) {
    offsets.push_back(out.size());
    line.clear();
    append_unsigned(line, i);
    line += " 0 obj\n";
    append_bytes(out, line);
    append_bytes(out, table.body(i));
    append_bytes(out, "\nendobj\n");
  }

  const std::uint64_t xref_offset = out.size();
  std::string tail = "xref\n0 ";
  append_unsigned(tail, std::uint64_t{count} + 1);
  tail += '\n';
  tail += kFreeEntry;
  for (const std::uint64_t offset : offsets) {
    append_padded(tail, offset, 10);
    tail += " 00000 n \n";
  }
  tail += "trailer\n<< /Size ";
  append_unsigned(tail, std::uint64_t{count} + 1);
  tail += " /Root ";
  append_unsigned(tail, root);
  tail += " 0 R >>\nstartxref\n";
  append_unsigned(tail, xref_offset);
  tail += "\n%%EOF\n";
  append_bytes(out, tail);
  return out;
}

}  // namespace pdf
