#pragma once

#include <cstdint>
#include <span>

namespace pdf {

// The metrics of the text layer's font, in thousandths of an em: every
// glyph has the same advance, and ascent plus descent is one em, so a font
// size equal to a word's box height makes the glyphs fill the box.
inline constexpr int kGlyphAdvance = 500;
inline constexpr int kGlyphAscent = 800;
inline constexpr int kGlyphDescent = 200;

// Returns a TrueType font of two glyphs without outlines (.notdef and one
// blank glyph), made once. The text layer maps every character to the blank
// glyph: it draws nothing and is never seen, but embedded it lets the file
// name its font as archives require, and a character map beside it gives
// every character back to search and copy.
std::span<const std::uint8_t> glyphless_truetype();

}  // namespace pdf
