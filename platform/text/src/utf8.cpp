/*
 * Decodes and encodes UTF-8. lead_of gives each lead byte its sequence length and the range its
 * second byte must fall in. decode_next checks every later byte against that range or the general
 * continuation range and builds the value six bits at a time. The other functions walk the text
 * through decode_next.
 */
#include "text/utf8.h"

namespace text::utf8 {

namespace {

struct Range {
  unsigned char low;
  unsigned char high;
};

constexpr Range kAnyContinuation{0x80, 0xbf};

// The range the second byte must be in for a lead byte, which also rules out
// overlong forms, surrogates and values beyond U+10FFFF; and the sequence
// length. Length 0: not a lead byte.
struct Lead {
  std::size_t length;
  Range second;
};

// 0xe0 needs a second byte of at least 0xa0, since lower ones would encode below U+0800. 0xed
// stops at 0x9f to keep out surrogates. 0xf4 stops at 0x8f to stay within U+10FFFF. 0xc0, 0xc1 and
// 0xf5 upward are never leads.
Lead lead_of(unsigned char byte) {
  if (byte < 0x80) return {1, kAnyContinuation};
  if (byte >= 0xc2 && byte <= 0xdf) return {2, kAnyContinuation};
  if (byte == 0xe0) return {3, {0xa0, 0xbf}};
  if (byte == 0xed) return {3, {0x80, 0x9f}};
  if (byte >= 0xe1 && byte <= 0xef) return {3, kAnyContinuation};
  if (byte == 0xf0) return {4, {0x90, 0xbf}};
  if (byte >= 0xf1 && byte <= 0xf3) return {4, kAnyContinuation};
  if (byte == 0xf4) return {4, {0x80, 0x8f}};
  return {0, kAnyContinuation};
}

bool in(Range range, unsigned char byte) { return byte >= range.low && byte <= range.high; }

}  // namespace

std::optional<char32_t> decode_next(std::string_view text, std::size_t& pos) {
  // Requires pos < text.size(), because text[pos] is read unchecked.
  const auto lead_byte = static_cast<unsigned char>(text[pos]);
  const Lead lead = lead_of(lead_byte);
  if (lead.length == 0) {
    ++pos;
    return std::nullopt;
  }
  if (lead.length == 1) {
    ++pos;
    return lead_byte;
  }
  // Keeps the lead's payload bits: for length 3 the mask is 0xff >> 4 = 0x0f, so 0xe2 gives 2.
  char32_t value = lead_byte & (0xff >> (lead.length + 1));
  for (std::size_t k = 1; k < lead.length; ++k) {
    const Range range = k == 1 ? lead.second : kAnyContinuation;
    if (pos + k >= text.size() || !in(range, static_cast<unsigned char>(text[pos + k]))) {
      // Stops before the offending byte, so it is read again as a possible lead. For e2 82 41, pos
      // moves by 2 and 0x41 decodes next.
      pos += k;
      return std::nullopt;
    }
    value = (value << 6) | (static_cast<unsigned char>(text[pos + k]) & 0x3f);
  }
  pos += lead.length;
  return value;
}

bool is_valid(std::string_view text) {
  for (std::size_t pos = 0; pos < text.size();) {
    if (!decode_next(text, pos)) return false;
  }
  return true;
}

std::string replace_invalid(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t start = pos;
    if (decode_next(text, pos)) {
      out.append(text.substr(start, pos - start));
    } else {
      append(out, 0xfffd);
    }
  }
  return out;
}

void append(std::string& out, char32_t scalar) {
  if ((scalar >= 0xd800 && scalar <= 0xdfff) || scalar > 0x10ffff) scalar = 0xfffd;
  if (scalar < 0x80) {
    out.push_back(static_cast<char>(scalar));
  } else if (scalar < 0x800) {
    out.push_back(static_cast<char>(0xc0 | (scalar >> 6)));
    out.push_back(static_cast<char>(0x80 | (scalar & 0x3f)));
  } else if (scalar < 0x10000) {
    out.push_back(static_cast<char>(0xe0 | (scalar >> 12)));
    out.push_back(static_cast<char>(0x80 | ((scalar >> 6) & 0x3f)));
    out.push_back(static_cast<char>(0x80 | (scalar & 0x3f)));
  } else {
    out.push_back(static_cast<char>(0xf0 | (scalar >> 18)));
    out.push_back(static_cast<char>(0x80 | ((scalar >> 12) & 0x3f)));
    out.push_back(static_cast<char>(0x80 | ((scalar >> 6) & 0x3f)));
    out.push_back(static_cast<char>(0x80 | (scalar & 0x3f)));
  }
}

std::string_view cut(std::string_view text, std::size_t count) {
  std::size_t pos = 0;
  // An invalid sequence also moves pos, so it counts as one character.
  for (std::size_t taken = 0; taken < count && pos < text.size(); ++taken) decode_next(text, pos);
  return text.substr(0, pos);
}

}  // namespace text::utf8
