#include "ocr/orientation.h"

#include <cstddef>
#include <string_view>

namespace ocr {
namespace {

constexpr std::size_t kShortestTellingWord = 3;
// Fewer telling words than this, and the page is mostly not text: its
// reading says nothing about its orientation.
constexpr std::size_t kFewestTellingWords = 8;
// Upright text on a fair scan reads at 0.8 to 0.97; the same text upside
// down at 0.2 to 0.45.
constexpr double kUprightConfidence = 0.55;

std::size_t characters(std::string_view utf8) {
  std::size_t count = 0;
  for (const char c : utf8) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
  return count;
}

bool is_tall(const RecognizedWord& word) { return word.height > word.width; }

struct Tally {
  std::size_t words = 0;
  std::size_t tall_words = 0;
  double characters = 0;
  double confidence = 0;  // weighted by characters, over every telling word
  double upright = 0;     // the same over the wide ones
};

Tally tally(const RecognizedText& text) {
  Tally t;
  for (const RecognizedWord& word : text.words) {
    const std::size_t length = characters(word.text);
    if (length < kShortestTellingWord) continue;
    ++t.words;
    const double weight = static_cast<double>(length);
    t.characters += weight;
    t.confidence += weight * word.confidence;
    if (is_tall(word)) {
      ++t.tall_words;
    } else {
      t.upright += weight * word.confidence;
    }
  }
  return t;
}

}  // namespace

double upright_score(const RecognizedText& text) {
  const Tally t = tally(text);
  return t.characters > 0 ? t.upright / t.characters : 0;
}

int suggested_quarter_turns(const RecognizedText& first) {
  const Tally t = tally(first);
  if (t.words < kFewestTellingWords) return 0;
  const bool confident = t.confidence / t.characters >= kUprightConfidence;
  if (2 * t.tall_words > t.words) return confident ? 3 : 1;
  return confident ? 0 : 2;
}

}  // namespace ocr
