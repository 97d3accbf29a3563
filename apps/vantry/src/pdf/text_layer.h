#pragma once

#include <string>
#include <string_view>

namespace pdf {

// Returns true when the UTF-8 text holds anything besides Unicode white
// space. A blank text gives no text layer.
bool has_visible_text(std::string_view utf8);

// Converts UTF-8 text to WinAnsiEncoding, one byte a character. Characters
// the encoding cannot hold, control characters and malformed bytes become
// "?"; tab and no-break space become a plain space; line feed and carriage
// return are kept.
std::string to_win_ansi(std::string_view utf8);

// Escapes bytes for a PDF literal string: backslash and both parentheses get
// a backslash before them, line feed and carriage return are written as \n
// and \r so that the content stream keeps one line a text.
std::string escape_literal(std::string_view bytes);

}  // namespace pdf
