/*
 * Decodes one UTF-8 code point at a time, refusing stray continuation bytes, truncated and
 * overlong sequences, surrogates and values past U+10FFFF.
 */
#include "pdf/utf8.h"

#include <cstdint>

namespace pdf {

namespace {

struct SequenceShape {
  std::size_t length = 0;  // 0: not a lead byte
  char32_t initial = 0;    // payload bits of the lead byte
  char32_t minimum = 0;    // smallest value this length may encode
};

// Continuation bytes 10xxxxxx and leads of 0xF8 and above give length 0.
SequenceShape shape_of(std::uint8_t lead) {
  if (lead < 0x80) return {1, lead, 0};
  if ((lead & 0xE0) == 0xC0) return {2, char32_t{lead} & 0x1Fu, 0x80};
  if ((lead & 0xF0) == 0xE0) return {3, char32_t{lead} & 0x0Fu, 0x800};
  if ((lead & 0xF8) == 0xF0) return {4, char32_t{lead} & 0x07u, 0x10000};
  return {};
}

}  // namespace

std::optional<char32_t> next_code_point(std::string_view text, std::size_t& pos) {
  const auto start = pos;
  ++pos;
  const SequenceShape shape = shape_of(static_cast<std::uint8_t>(text[start]));
  // The subtraction catches a sequence cut off at the end of the text; it needs pos below
  // text.size().
  if (shape.length == 0 || text.size() - start < shape.length) {
    return std::nullopt;
  }
  char32_t value = shape.initial;
  for (std::size_t i = 1; i < shape.length; ++i) {
    const auto byte = static_cast<std::uint8_t>(text[start + i]);
    if ((byte & 0xC0) != 0x80) {
      return std::nullopt;
    }
    value = (value << 6) | (byte & 0x3Fu);
  }
  // For example, C0 80 builds 0, below the minimum 0x80 for two bytes, so the overlong form is
  // refused.
  if (value < shape.minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
    return std::nullopt;
  }
  pos = start + shape.length;
  return value;
}

}  // namespace pdf
