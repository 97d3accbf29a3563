#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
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
  return {std::move(pixels), width, height, layout, std::move(text)};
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
