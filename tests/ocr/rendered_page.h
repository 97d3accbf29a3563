#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "imaging/image.h"

namespace ocr::testing {

// An A4 page of real type at 300 dpi: the lines (Latin-1 bytes) are set in
// Helvetica 14 pt into a one-page PDF, which pdftoppm turns into pixels.
// Gives nothing when that fails.
std::optional<imaging::RgbaImage> render_text_page(const std::vector<std::string>& latin1_lines,
                                                   const std::filesystem::path& scratch_dir);

}  // namespace ocr::testing
