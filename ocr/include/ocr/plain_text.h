#pragma once

#include <string>

#include "ocr/recognized_text.h"

namespace ocr {

// The page text: words of one line joined by single spaces, lines by line
// feeds, no trailing separator.
std::string plain_text(const RecognizedText& text);

}  // namespace ocr
