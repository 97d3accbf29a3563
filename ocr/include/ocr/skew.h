#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "imaging/image.h"

namespace ocr {

inline constexpr std::uint32_t kMinSideForStraightening = 32;
inline constexpr std::uint32_t kAnalysisSize = 1'200;

struct Size {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  bool operator==(const Size&) const = default;
};

// The size of the picture the skew is measured on: the longer side brought
// down to 1,200 pixels, or the picture itself when it is smaller.
Size analysis_size(std::uint32_t width, std::uint32_t height);

// Otsu's threshold over a 256-level histogram; 127 when no split exists.
std::uint8_t otsu_threshold(const std::array<std::uint64_t, 256>& histogram);

// How sharply the dark pixels (level <= threshold) gather on rows when
// projected at the given tilt: the sum of squared row counts.
std::uint64_t projection_score(const imaging::GrayImage& image, std::uint8_t threshold,
                               double degrees);

// The tilt in degrees by which the contrast-enhanced page should be turned
// to make its text lines level, or nothing when it should stay as it is.
std::optional<double> estimate_skew(const imaging::GrayImage& page);

// Turns the page by the angle about its centre, keeping its size; pixels
// brought in from outside are white.
imaging::GrayImage rotate(const imaging::GrayImage& page, double degrees);

}  // namespace ocr
