#pragma once

#include <string_view>

namespace text {

// Returns whether the character has the Unicode White_Space property.
bool is_space(char32_t c);

// Returns the text without the white space at both ends. Invalid UTF-8 is
// not white space and stays.
std::string_view trim_space(std::string_view text);

// Returns whether the text holds nothing but white space (or nothing at
// all). Invalid UTF-8 is not white space.
bool is_blank(std::string_view text);

}  // namespace text
