/*
 * Tests and strips Unicode white space in UTF-8 text. Each character is decoded with
 * utf8::decode_next and checked against is_space's fixed list. A byte that does not decode counts
 * as not white space, so trimming stops at it and is_blank fails on it.
 */
#include "text/space.h"

#include <cstddef>

#include "text/utf8.h"

namespace text {

bool is_space(char32_t c) {
  return (c >= 0x09 && c <= 0x0d) || c == 0x20 || c == 0x85 || c == 0xa0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200a) || c == 0x2028 || c == 0x2029 || c == 0x202f || c == 0x205f ||
         c == 0x3000;
}

std::string_view trim_space(std::string_view text) {
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t next = start;
    const auto c = utf8::decode_next(text, next);
    if (!c || !is_space(*c)) break;
    start = next;
  }
  std::size_t end = text.size();
  while (end > start) {
    std::size_t begin = end - 1;  // step back to the lead byte
    while (begin > start && (static_cast<unsigned char>(text[begin]) & 0xc0) == 0x80) --begin;
    std::size_t next = begin;
    const auto c = utf8::decode_next(text, next);
    // The decoded character must end exactly at `end`. Otherwise the bytes before `end` are a
    // broken sequence and trimming stops. For "a\x80", the scan steps back to 'a', which ends at
    // 1, not 2.
    if (!c || next != end || !is_space(*c)) break;
    end = begin;
  }
  return text.substr(start, end - start);
}

bool is_blank(std::string_view text) {
  for (std::size_t pos = 0; pos < text.size();) {
    const auto c = utf8::decode_next(text, pos);
    if (!c || !is_space(*c)) return false;
  }
  return true;
}

}  // namespace text
