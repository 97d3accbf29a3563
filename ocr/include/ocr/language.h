#pragma once

#include <string_view>

namespace ocr {

// True for 1 to 64 bytes of ASCII letters, digits, "+", "-" and "_" that
// start and end with a letter or digit ("eng", "eng+deu"). Codes reach the
// engine as one argument, so this is about what the engine accepts, not
// about quoting.
bool is_valid_language_code(std::string_view code);

}  // namespace ocr
