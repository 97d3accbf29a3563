#pragma once

#include <string_view>

namespace pdf {

// Helvetica's ascent and descent in ems, as PDF readers take them for the
// standard font when they measure where a word lies.
inline constexpr double kHelveticaAscent = 0.718;
inline constexpr double kHelveticaDescent = 0.207;

// Returns the advance width in ems of WinAnsiEncoding bytes set in
// Helvetica; bytes that have no glyph count 0.
double helvetica_width(std::string_view win_ansi);

}  // namespace pdf
