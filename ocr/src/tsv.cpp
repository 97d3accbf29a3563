/*
 * Parses the engine's tab-separated output into RecognizedText. The first line is always dropped
 * as a header, and each later line is split into twelve fields. Only rows whose first field is
 * exactly "5" become words, and only with valid numbers, non-empty trimmed text, non-zero box
 * sizes and a non-negative confidence. Lines that fail any check are skipped silently, while
 * oversized output or too many words fail the whole parse. The kept words are stable-sorted into
 * reading order.
 */
#include "ocr/tsv.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <optional>
#include <tuple>
#include <utility>

#include "ocr/language.h"
#include "ocr/limits.h"
#include "text/space.h"
#include "text/utf8.h"

namespace ocr {
namespace {

constexpr std::size_t kFieldCount = 12;
using Fields = std::array<std::string_view, kFieldCount>;

// The first 11 tabs separate fields; the word text keeps any further tabs.
std::optional<Fields> split_fields(std::string_view line) {
  Fields fields;
  // Cuts exactly 11 times; a line with fewer tabs is rejected.
  for (std::size_t i = 0; i + 1 < kFieldCount; ++i) {
    const std::size_t tab = line.find('\t');
    if (tab == std::string_view::npos) return std::nullopt;
    fields[i] = line.substr(0, tab);
    line.remove_prefix(tab + 1);
  }
  fields[kFieldCount - 1] = line;
  return fields;
}

// Decimal digits with an optional leading "+", at most 4,294,967,295.
std::optional<std::uint32_t> parse_u32(std::string_view field) {
  // A lone "+" becomes empty and is rejected, and a leading "-" fails the digit check.
  if (!field.empty() && field.front() == '+') field.remove_prefix(1);
  if (field.empty()) return std::nullopt;
  std::uint32_t value = 0;
  for (char c : field) {
    if (c < '0' || c > '9') return std::nullopt;
    // "4294967295" is accepted, but "4294967296" overflows on the final addition and is rejected.
    if (__builtin_mul_overflow(value, 10u, &value) ||
        __builtin_add_overflow(value, static_cast<std::uint32_t>(c - '0'), &value)) {
      return std::nullopt;
    }
  }
  return value;
}

// A confidence that does not read as a number counts as -1 (rejected).
float parse_confidence(std::string_view field) {
  // std::from_chars does not accept a leading "+", so one is stripped here. "+-5" keeps its plus
  // and fails, and so does a lone "+".
  if (field.size() > 1 && field.front() == '+' && field[1] != '-') field.remove_prefix(1);
  float value = -1.0f;
  const auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), value);
  if (ec != std::errc{} || end != field.data() + field.size()) return -1.0f;
  return value;
}

std::optional<RecognizedWord> parse_word(const Fields& f) {
  // The match is on the exact string, so "05" or " 5" is not a word row.
  if (f[0] != "5") return std::nullopt;
  const std::string_view raw = f[11];
  // The limit applies to the raw field, before trimming.
  if (raw.size() > kMaxWordFieldBytes) return std::nullopt;
  const std::string_view text = text::trim_space(raw);
  if (text.empty()) return std::nullopt;
  std::array<std::uint32_t, 9> n{};
  // Fields 1 to 9 fill n in the same order as the names bound on the next line.
  for (std::size_t i = 0; i < n.size(); ++i) {
    const auto value = parse_u32(f[i + 1]);
    if (!value) return std::nullopt;
    n[i] = *value;
  }
  const auto [page, block, paragraph, line, word, left, top, width, height] = n;
  std::uint32_t sum = 0;
  // The sums only check for overflow and are then thrown away. left 4,294,967,295 with width 1 is
  // rejected, because the box's right edge would not fit in 32 bits.
  if (width == 0 || height == 0 || __builtin_add_overflow(left, width, &sum) ||
      __builtin_add_overflow(top, height, &sum)) {
    return std::nullopt;
  }
  const float raw_confidence = parse_confidence(f[10]);
  // This rejects NaN, infinity, negative values and the -1 that marks text that is not a number.
  if (!std::isfinite(raw_confidence) || raw_confidence < 0.0f) return std::nullopt;
  const float scaled = raw_confidence / 100.0f;
  // Turns a percentage into 0 to 1 and clamps it: 95.5 gives 0.955, and 150 gives 1.
  const float confidence = scaled > 1.0f ? 1.0f : (scaled > 0.0f ? scaled : 0.0f);
  return RecognizedWord{std::string(text), left, top, width, height, confidence, page, block,
                        paragraph,         line, word};
}

bool reading_order(const RecognizedWord& a, const RecognizedWord& b) {
  return std::tie(a.page, a.block, a.paragraph, a.line, a.word) <
         std::tie(b.page, b.block, b.paragraph, b.line, b.word);
}

}  // namespace

std::expected<RecognizedText, RecognitionError> parse_tsv(std::string_view text,
                                                          std::string_view code) {
  if (!is_valid_language_code(code)) return std::unexpected(InvalidLanguage{});
  if (text.size() > kMaxOutputTextBytes)
    return std::unexpected(EngineFailed{"OCR output exceeded the safety limit"});
  RecognizedText result{{}, std::string(code)};
  bool header = true;
  while (!text.empty()) {
    const std::size_t lf = text.find('\n');
    std::string_view line = text.substr(0, lf);
    // A last line with no newline takes the rest of the text, which ends the loop.
    text.remove_prefix(lf == std::string_view::npos ? text.size() : lf + 1);
    // "\r" is stripped only from lines that ended in "\n", so a final unterminated line keeps it.
    if (lf != std::string_view::npos && line.ends_with('\r')) line.remove_suffix(1);
    // The first line is dropped whatever it holds, even if it is empty because the text starts
    // with "\n".
    if (std::exchange(header, false)) continue;
    const auto fields = split_fields(line);
    if (!fields) continue;
    auto word = parse_word(*fields);
    if (!word) continue;
    // The check comes before the push, so at most kMaxWords words are ever kept.
    if (result.words.size() >= kMaxWords)
      return std::unexpected(EngineFailed{"OCR returned too many words"});
    result.words.push_back(std::move(*word));
  }
  // A stable sort keeps the input order among words with equal positions.
  std::stable_sort(result.words.begin(), result.words.end(), reading_order);
  return result;
}

}  // namespace ocr
