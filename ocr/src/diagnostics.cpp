#include "ocr/diagnostics.h"

#include <string_view>

#include "ocr/limits.h"
#include "utf8.h"

namespace ocr {
namespace {

bool is_dropped_control(char32_t cp) {
  return (cp <= 0x1F || (cp >= 0x7F && cp <= 0x9F)) && cp != '\t' && cp != '\n';
}

}  // namespace

// Trimmed again after dropping control characters: a text made only of
// control characters and spaces must come out empty, and a space that sat
// between two control characters would otherwise survive.
std::string clean_diagnostics(std::span<const std::uint8_t> bytes) {
  const std::string valid = detail::to_valid_utf8(bytes);
  const std::string_view trimmed = detail::trim_unicode_space(valid);
  std::string kept;
  for (std::size_t at = 0; at < trimmed.size();) {
    const char32_t cp = detail::next_code_point(trimmed, at);
    if (!is_dropped_control(cp)) detail::append_utf8(kept, cp);
  }
  const std::string_view retrimmed = detail::trim_unicode_space(kept);
  std::string out;
  std::size_t count = 0;
  for (std::size_t at = 0; at < retrimmed.size() && count < kMaxDiagnosticChars; ++count)
    detail::append_utf8(out, detail::next_code_point(retrimmed, at));
  return out;
}

}  // namespace ocr
