#include "imaging/channels.h"

#include <cstddef>
#include <cstdint>

namespace imaging {

namespace {

// Counts instead of stopping early, so the loop vectorises; a colour page
// is told apart from a grey one in the same few milliseconds either way.
std::size_t coloured_pixels(const std::uint8_t* rgba, std::size_t count) {
  std::size_t coloured = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint8_t* p = rgba + 4 * i;
    coloured += static_cast<std::size_t>((p[0] != p[1]) | (p[1] != p[2]));
  }
  return coloured;
}

}  // namespace

bool is_gray(const ImageView& image) {
  if (!image.is_consistent()) return false;
  if (image.format == PixelFormat::kGray8) return true;
  return coloured_pixels(image.pixels.data(), std::size_t{image.width} * image.height) == 0;
}

std::optional<RgbImage> to_rgb(const ImageView& image) {
  if (!image.is_consistent()) return std::nullopt;
  const std::size_t count = std::size_t{image.width} * image.height;
  RgbImage rgb{image.width, image.height, std::vector<std::uint8_t>(count * 3)};
  const std::uint8_t* src = image.pixels.data();
  std::uint8_t* dst = rgb.pixels.data();
  if (image.format == PixelFormat::kGray8) {
    for (std::size_t i = 0; i < count; ++i) dst[3 * i] = dst[3 * i + 1] = dst[3 * i + 2] = src[i];
    return rgb;
  }
  for (std::size_t i = 0; i < count; ++i) {
    dst[3 * i] = src[4 * i];
    dst[3 * i + 1] = src[4 * i + 1];
    dst[3 * i + 2] = src[4 * i + 2];
  }
  return rgb;
}

}  // namespace imaging
