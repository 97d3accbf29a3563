/*
 * Repairs and walks UTF-8. to_valid_utf8 copies each well-formed sequence and replaces each broken
 * one with U+FFFD. next_code_point, the backward scan in trim_unicode_space and append_utf8 all
 * assume valid input, such as the repair produces. Trimming steps one code point at a time in from
 * each end, testing the White_Space set.
 */
#include "utf8.h"

namespace ocr::detail {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

struct Lead {
  int continuation;   // how many bytes follow
  std::uint8_t low;   // allowed range of the first continuation byte
  std::uint8_t high;  // (narrowed to rule out overlongs and surrogates)
};

// Lead byte table of RFC 3629; continuation 0 marks an invalid lead.
Lead lead_of(std::uint8_t b) {
  // 0xC0 and 0xC1 could only start overlong two-byte forms, so they fall through as invalid leads.
  if (b >= 0xC2 && b <= 0xDF) return {1, 0x80, 0xBF};
  if (b == 0xE0) return {2, 0xA0, 0xBF};
  // This test must come before the 0xE1 to 0xEF range, which would otherwise take 0xED. Capping
  // the second byte at 0x9F keeps out the surrogates.
  if (b == 0xED) return {2, 0x80, 0x9F};
  if (b >= 0xE1 && b <= 0xEF) return {2, 0x80, 0xBF};
  if (b == 0xF0) return {3, 0x90, 0xBF};
  if (b >= 0xF1 && b <= 0xF3) return {3, 0x80, 0xBF};
  // Capping the second byte at 0x8F keeps code points at or below U+10FFFF.
  if (b == 0xF4) return {3, 0x80, 0x8F};
  return {0, 0, 0};
}

}  // namespace

std::string to_valid_utf8(std::span<const std::uint8_t> bytes) {
  std::string out;
  out.reserve(bytes.size());
  std::size_t i = 0;
  while (i < bytes.size()) {
    const std::uint8_t b = bytes[i];
    if (b < 0x80) {
      out.push_back(static_cast<char>(b));
      ++i;
      continue;
    }
    const Lead lead = lead_of(b);
    std::size_t n = 1;  // bytes of the sequence that are valid so far
    // The loop stops at the first byte out of range or at the end of input, so n counts only the
    // bytes accepted.
    for (int k = 0; k < lead.continuation && i + n < bytes.size(); ++k) {
      const std::uint8_t c = bytes[i + n];
      const std::uint8_t lo = k == 0 ? lead.low : 0x80;
      const std::uint8_t hi = k == 0 ? lead.high : 0xBF;
      if (c < lo || c > hi) break;
      ++n;
    }
    // Each maximal invalid subpart gives one U+FFFD. E2 82 followed by "A" turns the two bytes
    // into one U+FFFD, and "A" is then read on its own. A stray 0x80 or 0xFF has n = 1 and
    // likewise gives one U+FFFD.
    if (lead.continuation > 0 && n == static_cast<std::size_t>(lead.continuation) + 1) {
      out.append(reinterpret_cast<const char*>(bytes.data() + i), n);
    } else {
      append_utf8(out, kReplacement);
    }
    i += n;
  }
  return out;
}

char32_t next_code_point(std::string_view text, std::size_t& at) {
  // The caller must keep at below text.size().
  const auto b = static_cast<std::uint8_t>(text[at++]);
  if (b < 0x80) return b;
  const int more = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : 1;
  // The mask keeps the lead's payload bits: 5 for a two-byte lead, 4 for three bytes, 3 for four.
  // For C3 A9: (0x03 << 6) | 0x29 = 0xE9.
  char32_t cp = b & (0x3F >> more);
  for (int k = 0; k < more && at < text.size(); ++k)
    cp = (cp << 6) | (static_cast<std::uint8_t>(text[at++]) & 0x3F);
  return cp;
}

void append_utf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    // U+20AC becomes E2 82 AC here.
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

// The White_Space property of the Unicode Character Database.
bool is_unicode_space(char32_t cp) {
  return (cp >= 0x09 && cp <= 0x0D) || cp == 0x20 || cp == 0x85 || cp == 0xA0 || cp == 0x1680 ||
         (cp >= 0x2000 && cp <= 0x200A) || cp == 0x2028 || cp == 0x2029 || cp == 0x202F ||
         cp == 0x205F || cp == 0x3000;
}

std::string_view trim_unicode_space(std::string_view text) {
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t next = start;
    if (!is_unicode_space(next_code_point(text, next))) break;
    start = next;
  }
  std::size_t end = text.size();
  while (end > start) {
    std::size_t begin = end - 1;  // step back to the lead byte
    while (begin > start && (static_cast<std::uint8_t>(text[begin]) & 0xC0) == 0x80) --begin;
    std::size_t at = begin;
    if (!is_unicode_space(next_code_point(text, at))) break;
    end = begin;
  }
  return text.substr(start, end - start);
}

}  // namespace ocr::detail
