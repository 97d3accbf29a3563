/*
 * Converts an image to one 8-bit luma channel: grey input is copied as is, RGB and RGBA pixels are
 * weighted with integer Rec. 709 weights, and an inconsistent view gives no image.
 */
#include "imaging/luma.h"

#include <cstddef>
#include <cstdint>

namespace imaging {
namespace {

// Rec. 709 weights in ten-thousandths; the sum is 10000, so adding half of it
// before the division rounds to nearest. Kept in 32-bit integers so the loop
// vectorises.
constexpr std::uint32_t kRed = 2126;
constexpr std::uint32_t kGreen = 7152;
constexpr std::uint32_t kBlue = 722;
constexpr std::uint32_t kScale = 10000;

void rgba_to_luma(const std::uint8_t* src, std::uint8_t* dst, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    // For white (255, 255, 255) the weights give 2550000, plus 5000 is 2555000, and the quotient
    // is 255; pure red 255 gives 542130 + 5000, so 54. The largest sum fits easily in 32 bits.
    const std::uint32_t sum =
        kRed * src[4 * i] + kGreen * src[4 * i + 1] + kBlue * src[4 * i + 2] + kScale / 2;
    dst[i] = static_cast<std::uint8_t>(sum / kScale);
  }
}

void rgb_to_luma(const std::uint8_t* src, std::uint8_t* dst, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint32_t sum =
        kRed * src[3 * i] + kGreen * src[3 * i + 1] + kBlue * src[3 * i + 2] + kScale / 2;
    dst[i] = static_cast<std::uint8_t>(sum / kScale);
  }
}

}  // namespace

std::optional<GrayImage> to_luma(const ImageView& image) {
  if (!image.is_consistent()) return std::nullopt;
  GrayImage gray{image.width, image.height, {}};
  if (image.format == PixelFormat::kGray8) {
    gray.pixels.assign(image.pixels.begin(), image.pixels.end());
    return gray;
  }
  const std::size_t count = std::size_t{image.width} * image.height;
  gray.pixels.resize(count);
  if (image.format == PixelFormat::kRgb8) {
    rgb_to_luma(image.pixels.data(), gray.pixels.data(), count);
  } else {
    // Any format other than grey or RGB is read as four bytes a pixel, and the fourth byte is
    // ignored.
    rgba_to_luma(image.pixels.data(), gray.pixels.data(), count);
  }
  return gray;
}

}  // namespace imaging
