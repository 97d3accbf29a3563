/*
 * Converts ids to and from an automation form. In that form, each valid UTF-8 character other than
 * '%' passes through, and every other byte becomes '%' followed by two uppercase hex digits.
 * Decoding reverses this, accepts either case of hex, and rejects a cut-off or non-hex escape.
 */
#include "toolkit/automation_id.h"

#include "text/utf8.h"

namespace toolkit {

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

void append_escaped(std::string& out, unsigned char byte) {
  out.push_back('%');
  out.push_back(kHexDigits[byte >> 4]);
  out.push_back(kHexDigits[byte & 0x0f]);
}

std::optional<int> hex_value(char digit) {
  if (digit >= '0' && digit <= '9') return digit - '0';
  if (digit >= 'a' && digit <= 'f') return digit - 'a' + 10;
  if (digit >= 'A' && digit <= 'F') return digit - 'A' + 10;
  return std::nullopt;
}

}  // namespace

// Every byte that decode_next takes as part of an invalid sequence is escaped on its own. A lone
// '%' is escaped too, so "a%b" becomes "a%25b" and decoding can tell escapes from text.
std::string encode_automation_id(std::string_view raw) {
  std::string out;
  out.reserve(raw.size());
  std::size_t pos = 0;
  while (pos < raw.size()) {
    const std::size_t start = pos;
    const bool valid = text::utf8::decode_next(raw, pos).has_value();
    const std::string_view piece = raw.substr(start, pos - start);
    if (valid && piece != "%") {
      out.append(piece);
      continue;
    }
    for (const char byte : piece) append_escaped(out, static_cast<unsigned char>(byte));
  }
  return out;
}

std::optional<std::string> decode_automation_id(std::string_view encoded) {
  std::string out;
  out.reserve(encoded.size());
  for (std::size_t pos = 0; pos < encoded.size(); ++pos) {
    if (encoded[pos] != '%') {
      out.push_back(encoded[pos]);
      continue;
    }
    // An escape needs '%' plus two characters. For example, in "ab%4" the '%' at position 2 has
    // only 2 characters left, so the whole id is rejected.
    if (encoded.size() - pos < 3) return std::nullopt;
    const auto high = hex_value(encoded[pos + 1]);
    const auto low = hex_value(encoded[pos + 2]);
    if (!high || !low) return std::nullopt;
    // Rebuilds the byte from its two digits: "%E9" gives 14 * 16 + 9 = 233. The result is not
    // checked to be UTF-8.
    out.push_back(static_cast<char>(*high * 16 + *low));
    pos += 2;
  }
  return out;
}

}  // namespace toolkit
