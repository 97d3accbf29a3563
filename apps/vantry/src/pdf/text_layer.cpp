/*
 * Turns UTF-8 text into the bytes of a PDF literal string. has_visible_text checks whether there
 * is anything but Unicode white space. to_win_ansi maps each decoded character to exactly one
 * WinAnsiEncoding byte. escape_literal then escapes bytes, so the line feeds and carriage returns
 * that to_win_ansi keeps come out as \n and \r.
 */
#include "pdf/text_layer.h"

#include <optional>

#include "text/utf8.h"

namespace pdf {

namespace {

bool is_white_space(char32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
         c == 0x3000;
}

// The punctuation that WinAnsiEncoding places in 0x80-0x9F and that OCR
// output commonly holds.
std::optional<char> win_ansi_punctuation(char32_t c) {
  switch (c) {
    case 0x2013:
      return '\x96';
    case 0x2014:
      return '\x97';
    case 0x2018:
      return '\x91';
    case 0x2019:
      return '\x92';
    case 0x201C:
      return '\x93';
    case 0x201D:
      return '\x94';
    case 0x2022:
      return '\x95';
    case 0x2026:
      return '\x85';
    default:
      return std::nullopt;
  }
}

char win_ansi_byte(std::optional<char32_t> c) {
  if (!c) return '?';
  // WinAnsiEncoding agrees with Latin-1 in 0x20-0x7E and 0xA1-0xFF, so these code points are their
  // own byte: U+00E9 becomes 0xE9.
  if ((*c >= 0x20 && *c <= 0x7E) || (*c >= 0xA1 && *c <= 0xFF) || *c == 0x0A || *c == 0x0D) {
    return static_cast<char>(*c);
  }
  if (*c == 0x09 || *c == 0xA0) return ' ';
  // Any code point not handled above that is also missing from the punctuation table, such as
  // U+20AC or a control character, ends as '?'.
  return win_ansi_punctuation(*c).value_or('?');
}

}  // namespace

bool has_visible_text(std::string_view utf8) {
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    const auto c = text::utf8::decode_next(utf8, pos);
    // A malformed sequence (no decoded character) counts as visible, so text with one bad byte and
    // otherwise only spaces returns true.
    if (!c || !is_white_space(*c)) {
      return true;
    }
  }
  return false;
}

std::string to_win_ansi(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    out.push_back(win_ansi_byte(text::utf8::decode_next(utf8, pos)));
  }
  return out;
}

std::string escape_literal(std::string_view bytes) {
  std::string out;
  // Room for one escape in eight bytes; text with more escapes just makes the string grow.
  out.reserve(bytes.size() + bytes.size() / 8);
  for (const char b : bytes) {
    switch (b) {
      case '\\':
        out += "\\\\";
        break;
      case '(':
        out += "\\(";
        break;
      case ')':
        out += "\\)";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      default:
        out.push_back(b);
    }
  }
  return out;
}

}  // namespace pdf
