#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "imaging/image.h"

namespace imaging {

enum class PixelFormat { kGray8, kRgba8, kRgb8 };

// Returns how many bytes one pixel of the format takes.
constexpr std::size_t bytes_per_pixel(PixelFormat format) {
  return format == PixelFormat::kRgba8 ? 4 : format == PixelFormat::kRgb8 ? 3 : 1;
}

// A read-only look at pixels owned elsewhere, in either of the formats this
// library produces. Lets callers hand over a picture without copying it.
struct ImageView {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  PixelFormat format = PixelFormat::kGray8;
  std::span<const std::uint8_t> pixels;

  ImageView() = default;
  ImageView(std::uint32_t w, std::uint32_t h, PixelFormat f, std::span<const std::uint8_t> p)
      : width(w), height(h), format(f), pixels(p) {}
  ImageView(const RgbaImage& image)  // NOLINT: implicit on purpose
      : ImageView(image.width, image.height, PixelFormat::kRgba8, image.pixels) {}
  ImageView(const GrayImage& image)  // NOLINT: implicit on purpose
      : ImageView(image.width, image.height, PixelFormat::kGray8, image.pixels) {}
  ImageView(const RgbImage& image)  // NOLINT: implicit on purpose
      : ImageView(image.width, image.height, PixelFormat::kRgb8, image.pixels) {}

  std::size_t channels() const { return bytes_per_pixel(format); }

  // True when the buffer holds exactly width x height pixels.
  bool is_consistent() const { return pixels.size() == std::size_t{width} * height * channels(); }
};

}  // namespace imaging
