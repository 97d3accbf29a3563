#include "ocr/diagnostics.h"

#include <string_view>

#include "ocr/limits.h"
#include "text/space.h"
#include "text/utf8.h"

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
  const std::string valid = text::utf8::replace_invalid(
      std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  const std::string_view trimmed = text::trim_space(valid);
  std::string kept;
  for (std::size_t at = 0; at < trimmed.size();) {
    const char32_t cp = text::utf8::decode_next(trimmed, at).value_or(0xfffd);
    if (!is_dropped_control(cp)) text::utf8::append(kept, cp);
  }
  const std::string_view retrimmed = text::trim_space(kept);
  std::string out;
  std::size_t count = 0;
  for (std::size_t at = 0; at < retrimmed.size() && count < kMaxDiagnosticChars; ++count)
    text::utf8::append(out, text::utf8::decode_next(retrimmed, at).value_or(0xfffd));
  return out;
}

}  // namespace ocr
