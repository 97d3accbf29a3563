#pragma once

#include <string>
#include <string_view>
#include <system_error>
#include <variant>

#include "imaging/png.h"

namespace ocr {

// Writing the prepared picture as PNG failed.
struct ImageEncoding {
  imaging::EncodeError error;
};

// The picture exceeds the size limits of preparation.
struct ImageTooLarge {};

// The language code breaks the code rule (see language.h).
struct InvalidLanguage {};

// The engine program was not found on the executable search path.
struct EngineNotInstalled {};

// The engine ran, but its run or its output was not acceptable.
struct EngineFailed {
  std::string message;
};

// The temporary file could not be made, or the engine could not be started
// for a reason other than a missing program.
struct Io {
  std::error_code error;
};

using RecognitionError = std::variant<ImageEncoding, ImageTooLarge, InvalidLanguage,
                                      EngineNotInstalled, EngineFailed, Io>;

// The kind's name, e.g. "EngineFailed", for diagnostics of tools and tests.
std::string_view kind_name(const RecognitionError& error);

}  // namespace ocr
