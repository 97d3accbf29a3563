#pragma once

#include <expected>
#include <string>

#include "ocr/recognition_error.h"
#include "ocr/recognized_text.h"

namespace ocr {

// The status line a freshly scanned page gets for its recognition outcome.
std::string scan_status_text(const std::expected<RecognizedText, RecognitionError>& outcome);

}  // namespace ocr
