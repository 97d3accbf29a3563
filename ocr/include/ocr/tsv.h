#pragma once

#include <expected>
#include <string_view>

#include "ocr/recognition_error.h"
#include "ocr/recognized_text.h"

namespace ocr {

// Reads the engine's 12-column word report (already valid UTF-8). Lines
// that are not acceptable words are skipped silently; only a bad code, an
// oversized text or too many words fail.
std::expected<RecognizedText, RecognitionError> parse_tsv(std::string_view text,
                                                          std::string_view code);

}  // namespace ocr
