#pragma once

#include <cstdint>
#include <optional>

#include "imaging/image.h"

namespace imaging {

// Resamples with a triangle (linear) filter whose support widens with the
// reduction factor, so a strong reduction averages every source pixel
// instead of skipping rows. Gives nothing for a zero target size or a
// buffer that does not match the image's size.
std::optional<GrayImage> resize_triangle(const GrayImage& image, std::uint32_t width,
                                         std::uint32_t height);
std::optional<RgbaImage> resize_triangle(const RgbaImage& image, std::uint32_t width,
                                         std::uint32_t height);

}  // namespace imaging
