#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "pdf/page_record.h"

namespace pdf_test {

// A page whose every byte depends on its position and the seed, so swapped,
// shifted or dropped bytes show.
inline pdf::PageRecord make_page(std::uint32_t width, std::uint32_t height,
                                 std::optional<std::string> text = std::nullopt,
                                 pdf::PixelLayout layout = pdf::PixelLayout::kRgb,
                                 std::uint32_t seed = 1) {
  const std::size_t channels = pdf::bytes_per_pixel(layout);
  auto pixels = std::make_shared<std::vector<std::uint8_t>>(std::size_t{width} * height * channels);
  for (std::size_t i = 0; i < pixels->size(); ++i) {
    (*pixels)[i] = static_cast<std::uint8_t>((i * 31 + i / 997 + seed * 57) % 251);
  }
  return {std::move(pixels), width, height, layout, std::move(text), {}, 0};
}

// A page whose pixels have red = green = blue, all pure black or white when
// `bilevel`.
inline pdf::PageRecord make_gray_page(std::uint32_t width, std::uint32_t height, bool bilevel,
                                      pdf::PixelLayout layout = pdf::PixelLayout::kRgb) {
  const std::size_t channels = pdf::bytes_per_pixel(layout);
  auto pixels = std::make_shared<std::vector<std::uint8_t>>(std::size_t{width} * height * channels);
  for (std::size_t i = 0; i < pixels->size() / channels; ++i) {
    const auto level = static_cast<std::uint8_t>((i * 7 + i / width * 3) % 256);
    const std::uint8_t v = bilevel ? (level < 128 ? 0 : 255) : level;
    for (std::size_t k = 0; k < channels; ++k) (*pixels)[i * channels + k] = k < 3 ? v : 77;
  }
  return {std::move(pixels), width, height, layout, std::nullopt, {}, 0};
}

// The samples the writer is expected to store for a page in the given form
// (3 = RGB, 1 = gray, 0 = one bit a pixel), rows packed as PDF images are.
inline std::vector<std::uint8_t> samples_of(const pdf::PageRecord& page, int form) {
  const std::size_t channels = pdf::bytes_per_pixel(page.layout);
  std::vector<std::uint8_t> out;
  for (std::uint32_t y = 0; y < page.height; ++y) {
    std::uint8_t bits = 0;
    for (std::uint32_t x = 0; x < page.width; ++x) {
      const std::uint8_t* p = page.pixels->data() + (std::size_t{y} * page.width + x) * channels;
      if (form == 3) out.insert(out.end(), p, p + 3);
      if (form == 1) out.push_back(p[0]);
      if (form != 0) continue;
      bits = static_cast<std::uint8_t>(bits | (p[0] == 255 ? 0x80 >> (x % 8) : 0));
      if (x % 8 == 7 || x + 1 == page.width) out.push_back(std::exchange(bits, 0));
    }
  }
  return out;
}

// The RGB bytes the writer is expected to store for a page.
inline std::vector<std::uint8_t> rgb_of(const pdf::PageRecord& page) {
  if (page.layout == pdf::PixelLayout::kRgb) return *page.pixels;
  std::vector<std::uint8_t> rgb;
  for (std::size_t i = 0; i < page.pixels->size(); i += 4) {
    rgb.insert(rgb.end(), page.pixels->begin() + i, page.pixels->begin() + i + 3);
  }
  return rgb;
}

}  // namespace pdf_test
