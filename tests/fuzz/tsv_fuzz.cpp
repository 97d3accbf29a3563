// libFuzzer target for the engine's word report: whatever valid UTF-8 the
// engine prints gives words that keep the report's promises (trimmed,
// non-empty text; boxes of at least one pixel that do not wrap; confidence
// in 0..1; reading order), and their plain text.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <tuple>

#include "ocr/plain_text.h"
#include "ocr/tsv.h"
#include "text/space.h"
#include "text/utf8.h"

namespace {

bool is_sound(const ocr::RecognizedWord& w) {
  return !w.text.empty() && text::trim_space(w.text) == w.text && w.width > 0 && w.height > 0 &&
         w.left + w.width >= w.left && w.top + w.height >= w.top && w.confidence >= 0.0f &&
         w.confidence <= 1.0f;
}

bool in_order(const ocr::RecognizedWord& a, const ocr::RecognizedWord& b) {
  return std::tie(a.page, a.block, a.paragraph, a.line, a.word) <=
         std::tie(b.page, b.block, b.paragraph, b.line, b.word);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view report(reinterpret_cast<const char*>(data), size);
  // The caller hands the parser only valid UTF-8 (invalid bytes are replaced
  // first), so that is what the parser is held to.
  if (!text::utf8::is_valid(report)) return 0;
  const auto text = ocr::parse_tsv(report, "eng");
  if (!text) return 0;
  for (std::size_t i = 0; i < text->words.size(); ++i) {
    if (!is_sound(text->words[i])) __builtin_trap();
    if (i > 0 && !in_order(text->words[i - 1], text->words[i])) __builtin_trap();
  }
  if (!text::utf8::is_valid(ocr::plain_text(*text))) __builtin_trap();
  return 0;
}
