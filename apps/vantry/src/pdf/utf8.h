#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace pdf {

// Reads the character that starts at `pos` and moves `pos` past it. A byte
// that does not start a well-formed UTF-8 sequence (stray continuation,
// truncated or overlong sequence, surrogate, beyond U+10FFFF) gives none and
// is skipped alone, so each bad byte counts as one unreadable character.
std::optional<char32_t> next_code_point(std::string_view text, std::size_t& pos);

}  // namespace pdf
