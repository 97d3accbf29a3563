#include "ocr/quarter_turn.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace ocr {
namespace {

// Square tiles keep both the rows read and the rows written in cache; a
// plain column walk over a 300 dpi page misses on nearly every pixel.
constexpr std::uint32_t kTile = 64;

// Source pixel of output (x, y) for a quarter turn clockwise (`quarters` 1)
// or counter-clockwise (3).
std::size_t source_index(const imaging::GrayImage& in, std::uint32_t x, std::uint32_t y,
                         int quarters) {
  if (quarters == 1) return std::size_t{in.height - 1 - x} * in.width + y;
  return std::size_t{x} * in.width + (in.width - 1 - y);
}

imaging::GrayImage turn_sideways(const imaging::GrayImage& in, int quarters) {
  imaging::GrayImage out{in.height, in.width, std::vector<std::uint8_t>(in.pixels.size())};
  for (std::uint32_t ty = 0; ty < out.height; ty += kTile) {
    const std::uint32_t y_end = std::min(out.height, ty + kTile);
    for (std::uint32_t tx = 0; tx < out.width; tx += kTile) {
      const std::uint32_t x_end = std::min(out.width, tx + kTile);
      for (std::uint32_t y = ty; y < y_end; ++y) {
        std::uint8_t* row = out.pixels.data() + std::size_t{y} * out.width;
        for (std::uint32_t x = tx; x < x_end; ++x)
          row[x] = in.pixels[source_index(in, x, y, quarters)];
      }
    }
  }
  return out;
}

}  // namespace

imaging::GrayImage turn_clockwise(const imaging::GrayImage& picture, int quarters) {
  quarters = ((quarters % 4) + 4) % 4;
  if (quarters == 0) return picture;
  if (quarters == 2) {
    imaging::GrayImage out = picture;
    std::reverse(out.pixels.begin(), out.pixels.end());
    return out;
  }
  return turn_sideways(picture, quarters);
}

}  // namespace ocr
