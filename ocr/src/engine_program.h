#pragma once

namespace ocr {
// The recognition engine, found on PATH; recognizing and listing languages
// both start it.
inline constexpr const char* kEngineProgram = "tesseract";
}  // namespace ocr
