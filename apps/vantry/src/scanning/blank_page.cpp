#include "scanning/blank_page.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace vantry::scanning {

namespace {

// A mark is ink when it is darker than 60 % of the paper's brightness: black
// and blue text on white or grey paper is, bleed-through is not.
constexpr std::uint32_t kInkPercentOfPaper = 60;
// A page with fewer ink pixels than this share of its area (at least 50) is
// blank: one line of ten letters is about 1,300 pixels at 300 dpi, an A4
// page's threshold 435.
constexpr std::uint64_t kAreaPerInkPixel = 20'000;
constexpr std::uint64_t kFewestInkPixels = 50;

// The paper's brightness: the level that 90 % of the pixels reach or
// exceed from below, so that text and shadows do not darken it.
std::uint32_t paper_level(const std::array<std::uint64_t, 256>& histogram, std::uint64_t total) {
  std::uint64_t seen = 0;
  for (std::uint32_t level = 0; level < 256; ++level) {
    seen += histogram[level];
    if (seen * 10 >= total * 9) return level;
  }
  return 255;
}

}  // namespace

bool looks_blank(const imaging::GrayImage& page) {
  const std::uint32_t w = page.width;
  const std::uint32_t h = page.height;
  if (w == 0 || h == 0 || page.pixels.size() < std::size_t{w} * h) return false;
  const std::uint32_t x0 = w / 50, x1 = w - w / 50;
  const std::uint32_t y0 = h / 50, y1 = h - h / 50;
  std::array<std::uint64_t, 256> histogram{};
  for (std::uint32_t y = y0; y < y1; ++y) {
    const std::uint8_t* row = page.pixels.data() + std::size_t{y} * w;
    for (std::uint32_t x = x0; x < x1; ++x) ++histogram[row[x]];
  }
  const std::uint64_t area = std::uint64_t{x1 - x0} * (y1 - y0);
  const std::uint32_t ink_below = paper_level(histogram, area) * kInkPercentOfPaper / 100;
  std::uint64_t ink = 0;
  for (std::uint32_t level = 0; level < ink_below; ++level) ink += histogram[level];
  return ink < std::max(kFewestInkPixels, area / kAreaPerInkPixel);
}

}  // namespace vantry::scanning
