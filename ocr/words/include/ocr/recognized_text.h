#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ocr {

// One word the engine found. Positions are pixels of the prepared picture:
// the input turned upright (see RecognizedText::quarter_turns), then
// straightened.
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
  // The angle in degrees by which the upright page was straightened before
  // the engine read it, as handed to `rotate`; 0 when it was left as it was.
  // Positive means the text lines of the upright page rise to the right
  // (counter-clockwise as seen on screen). Word boxes lie in the
  // straightened picture: its point (x, y) shows the upright page's point
  // (cx + dx cos a + dy sin a, cy + dy cos a - dx sin a), where dx = x - cx,
  // dy = y - cy and (cx, cy) = ((width - 1) / 2, (height - 1) / 2).
  double rotation_degrees = 0;
  // Clockwise quarter turns (0 to 3) that brought the page as given
  // upright before it was straightened: a page fed in sideways or upside
  // down is read the right way up. An odd count swaps the prepared
  // picture's width and height.
  std::uint8_t quarter_turns = 0;
};

}  // namespace ocr
