#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ocr {

// One word the engine found. Positions are pixels of the prepared picture,
// which has the input's width and height.
struct RecognizedWord {
  std::string text;  // trimmed, never empty
  std::uint32_t left = 0;
  std::uint32_t top = 0;
  std::uint32_t width = 0;   // at least 1
  std::uint32_t height = 0;  // at least 1
  float confidence = 0.0f;   // 0 to 1
  std::uint32_t page = 0;
  std::uint32_t block = 0;
  std::uint32_t paragraph = 0;
  std::uint32_t line = 0;
  std::uint32_t word = 0;

  bool operator==(const RecognizedWord&) const = default;
};

// The words of one page in reading order (page, block, paragraph, line,
// word), and the language code they were read with.
struct RecognizedText {
  std::vector<RecognizedWord> words;
  std::string language;
};

}  // namespace ocr
