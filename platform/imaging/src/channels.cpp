/*
 * Tells grey pictures from coloured ones and moves an ImageView into fewer channels. is_gray
 * counts pixels whose red, green and blue differ; to_compact uses it to choose grey, taking one
 * byte a pixel, and otherwise falls back to to_rgb, which expands grey, copies RGB or drops alpha.
 * Each entry point first refuses a view whose buffer is not width x height x channels bytes, which
 * keeps all the indexing below inside the span.
 */
#include "imaging/channels.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace imaging {

namespace {

// Counts instead of stopping early, so the loop vectorises; a colour page
// is told apart from a grey one in the same few milliseconds either way.
template <std::size_t kStep>
std::size_t coloured_pixels(const std::uint8_t* pixels, std::size_t count) {
  std::size_t coloured = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint8_t* p = pixels + kStep * i;
    // Each comparison gives 0 or 1, and the bitwise or keeps the body free of branches; a pixel
    // (10, 10, 12) adds 1, a pixel (7, 7, 7) adds 0.
    coloured += static_cast<std::size_t>((p[0] != p[1]) | (p[1] != p[2]));
  }
  return coloured;
}

}  // namespace

bool is_gray(const ImageView& image) {
  if (!image.is_consistent()) return false;
  if (image.format == PixelFormat::kGray8) return true;
  const std::size_t count = std::size_t{image.width} * image.height;
  if (image.format == PixelFormat::kRgb8)
    return coloured_pixels<3>(image.pixels.data(), count) == 0;
  return coloured_pixels<4>(image.pixels.data(), count) == 0;
}

std::optional<CompactImage> to_compact(const ImageView& image) {
  if (!image.is_consistent()) return std::nullopt;
  // In a grey RGB or RGBA view red equals green equals blue, so the first byte of each pixel (step
  // 3 or 4) is the level; for kGray8 the step is 1 and this is a plain copy.
  if (image.format == PixelFormat::kGray8 || is_gray(image)) {
    const std::size_t count = std::size_t{image.width} * image.height;
    CompactImage gray{image.width, image.height, PixelFormat::kGray8,
                      std::vector<std::uint8_t>(count)};
    const std::size_t step = image.channels();
    for (std::size_t i = 0; i < count; ++i) gray.pixels[i] = image.pixels[step * i];
    return gray;
  }
  auto rgb = to_rgb(image);
  if (!rgb) return std::nullopt;
  return CompactImage{rgb->width, rgb->height, PixelFormat::kRgb8, std::move(rgb->pixels)};
}

std::optional<RgbImage> to_rgb(const ImageView& image) {
  if (!image.is_consistent()) return std::nullopt;
  const std::size_t count = std::size_t{image.width} * image.height;
  RgbImage rgb{image.width, image.height, std::vector<std::uint8_t>(count * 3)};
  const std::uint8_t* src = image.pixels.data();
  std::uint8_t* dst = rgb.pixels.data();
  if (image.format == PixelFormat::kGray8) {
    // Each grey level is repeated into all three channels, so 200 becomes 200, 200, 200.
    for (std::size_t i = 0; i < count; ++i) dst[3 * i] = dst[3 * i + 1] = dst[3 * i + 2] = src[i];
    return rgb;
  }
  if (image.format == PixelFormat::kRgb8) {
    std::copy(image.pixels.begin(), image.pixels.end(), rgb.pixels.begin());
    return rgb;
  }
  // Only kRgba8 reaches this loop; the fourth byte of each pixel, alpha, is skipped.
  for (std::size_t i = 0; i < count; ++i) {
    dst[3 * i] = src[4 * i];
    dst[3 * i + 1] = src[4 * i + 1];
    dst[3 * i + 2] = src[4 * i + 2];
  }
  return rgb;
}

}  // namespace imaging
