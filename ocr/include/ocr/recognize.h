#pragma once

#include <expected>
#include <string_view>

#include "imaging/view.h"
#include "ocr/recognition_error.h"
#include "ocr/recognized_text.h"

namespace ocr {

// Prepares the picture, writes it to a private temporary file and runs
// "tesseract" on it. A page whose reading looks turned (see orientation.h)
// is read a second time turned upright, and the better reading kept. Blocks
// for up to two minutes a reading plus preparation; call it from a
// background thread. Several calls may run at once.
std::expected<RecognizedText, RecognitionError> recognize(const imaging::ImageView& picture,
                                                          std::string_view code);

// Reads the picture turned clockwise by `quarter_turns` (0 to 3), as its
// user chose to show it, without looking for a better turn.
std::expected<RecognizedText, RecognitionError> recognize_turned(const imaging::ImageView& picture,
                                                                 std::string_view code,
                                                                 int quarter_turns);

}  // namespace ocr
