#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// Small UTF-8 helpers for the engine's output. Internal to the module.
namespace ocr::detail {

// Valid UTF-8 with every invalid sequence (each maximal invalid subpart)
// replaced by U+FFFD.
std::string to_valid_utf8(std::span<const std::uint8_t> bytes);

// Reads the code point at `at` of valid UTF-8 and moves past it.
char32_t next_code_point(std::string_view text, std::size_t& at);

void append_utf8(std::string& out, char32_t cp);

bool is_unicode_space(char32_t cp);

// Removes Unicode white space at both ends of valid UTF-8.
std::string_view trim_unicode_space(std::string_view text);

}  // namespace ocr::detail
