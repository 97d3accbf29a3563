#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// UTF-8 as every part of Vantry reads it: well-formed sequences only, so
// overlong forms, surrogates (U+D800 to U+DFFF), values beyond U+10FFFF and
// truncated or stray bytes are all invalid, everywhere.
namespace text::utf8 {

// Reads the character that starts at `pos` and moves `pos` past it. An
// invalid sequence gives none and moves `pos` past its maximal invalid
// subpart (at least one byte), as Unicode recommends for replacement.
std::optional<char32_t> decode_next(std::string_view text, std::size_t& pos);

// Returns whether the whole text is well-formed.
bool is_valid(std::string_view text);

// Returns the text with each maximal invalid subpart replaced by U+FFFD.
std::string replace_invalid(std::string_view text);

// Appends the UTF-8 form of a scalar value (surrogates and values beyond
// U+10FFFF append U+FFFD).
void append(std::string& out, char32_t scalar);

// Returns the first `count` characters of the text (all of it when shorter);
// an invalid sequence counts as one character and is kept as it is.
std::string_view cut(std::string_view text, std::size_t count);

}  // namespace text::utf8
