#pragma once

#include <cstdint>

#include "imaging/image.h"

namespace ocr::testing {

// A white page with dark, word-like blocks on evenly spaced text lines,
// turned by `tilt_degrees` about its centre: enough structure for the skew
// search without needing a font.
imaging::GrayImage text_like_page(std::uint32_t width, std::uint32_t height, double tilt_degrees);

}  // namespace ocr::testing
