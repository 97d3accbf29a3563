#pragma once

#include <array>
#include <cstdint>
#include <expected>

#include "imaging/image.h"
#include "imaging/view.h"
#include "ocr/recognition_error.h"

namespace ocr {

inline constexpr std::uint32_t kMaxPictureSide = 10'000;
inline constexpr std::uint64_t kMaxPictureArea = 60'000'000;

// True when the picture may not be prepared (either side above 10,000 or
// more than 60,000,000 pixels).
bool exceeds_size_limits(std::uint32_t width, std::uint32_t height);

// The contrast step (+22) as a lookup table over the 256 gray levels.
const std::array<std::uint8_t, 256>& contrast_table();

// A prepared picture and the angle it was turned by (0 when it was not);
// see RecognizedText::rotation_degrees for the convention.
struct PreparedPicture {
  imaging::GrayImage picture;
  double rotation_degrees = 0;
};

// Size guard, luma, contrast, the given clockwise quarter turns and, when
// the text lines are tilted, straightening. The result has the input's
// width and height, swapped by an odd number of quarter turns. A view whose
// buffer does not match its size gives ImageEncoding.
std::expected<PreparedPicture, RecognitionError> prepare_with_angle(
    const imaging::ImageView& picture, int quarter_turns = 0);

// The same, for callers that need only the picture.
std::expected<imaging::GrayImage, RecognitionError> prepare(const imaging::ImageView& picture);

}  // namespace ocr
