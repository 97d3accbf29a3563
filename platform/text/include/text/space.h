#pragma once

#include <string_view>

namespace text {

// Returns whether the character has the Unicode White_Space property.
bool is_space(char32_t c);

// Returns whether the text holds nothing but white space (or nothing at
// all). Invalid UTF-8 is not white space.
bool is_blank(std::string_view text);

}  // namespace text
