#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "pdf/object_writer.h"

namespace pdf {

// The text layer's font: a Type 0 font over the embedded glyphless
// TrueType font (glyphless_font.h), read two bytes a character (Identity-H).
// A character's code is its Unicode value, and a character map gives each
// code back as that character, so every character of the Basic
// Multilingual Plane (Latin, Greek, Cyrillic, the euro sign ...) is found
// by search and copied as it was recognised. The font takes six objects:
// the Type 0 font first, the other five in a row after the pages.
struct TextFont {
  std::uint32_t font = 0;   // the Type 0 font the pages name
  std::uint32_t parts = 0;  // the first of the five objects that follow it
};

// Returns the body of the Type 0 font object.
std::string type0_font(const TextFont& font);

// Writes the five objects from `font.parts` on; the writer's next number
// must be `font.parts`.
void write_font_parts(ObjectWriter& file, const TextFont& font);

// The text of a PDF hex string of the characters' codes, such as
// "<00480069>" for "Hi", and how many characters it holds. Characters
// beyond the Basic Multilingual Plane and malformed bytes become U+FFFD;
// control characters become spaces.
struct EncodedText {
  std::string hex;
  std::size_t count = 0;
};
EncodedText encode_text(std::string_view utf8);

}  // namespace pdf
