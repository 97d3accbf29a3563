#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "pdf/page_record.h"
#include "pdf/paper_white.h"

namespace pdf {

// The text of a grey page on light paper, cut out at full resolution: the
// pixels clearly darker than the paper that belong to glyph-sized marks
// (letters, strokes, rules). Dark areas bigger and denser than any glyph,
// such as a photograph's shadows or a filled box, are left out, and so is
// every mark inside them, so that a picture keeps its tones.
struct TextMask {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  // One byte a pixel, rows top to bottom: 0 where the text is, 255 elsewhere
  // (the black-and-white form encode_ccitt_g4 takes).
  std::vector<std::uint8_t> pixels;
  // The level, through the paper curve, that the text is drawn in.
  std::uint8_t ink = 0;
  std::size_t count = 0;  // pixels of text
};

// Returns the text of a usable grey record (every pixel with red = green =
// blue) whose paper `curve` whitens, or nothing when the page holds no
// text to cut out.
std::optional<TextMask> find_text_mask(const PageRecord& record, const ToneCurve& curve);

}  // namespace pdf
