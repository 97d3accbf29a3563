#include <algorithm>
#include <cmath>
#include <numbers>

#include "ocr/skew.h"
#include "rounding.h"

namespace ocr {
namespace {

constexpr std::uint8_t kFill = 255;

struct Turn {
  double s;
  double c;
  double cx;
  double cy;
};

// Samples the page bilinearly at (sx, sy), which lies inside it.
std::uint8_t sample(const imaging::GrayImage& g, double sx, double sy) {
  const std::uint32_t w = g.width;
  const std::uint32_t h = g.height;
  const auto x0 = std::min(static_cast<std::uint32_t>(sx), w - 1);  // sx >= 0: truncation is floor
  const auto y0 = std::min(static_cast<std::uint32_t>(sy), h - 1);
  const std::uint32_t x1 = std::min(x0 + 1, w - 1);
  const std::uint32_t y1 = std::min(y0 + 1, h - 1);
  const double fx = sx - x0;
  const double fy = sy - y0;
  const std::uint8_t* r0 = g.pixels.data() + std::size_t{y0} * w;
  const std::uint8_t* r1 = g.pixels.data() + std::size_t{y1} * w;
  const double v = (1.0 - fy) * ((1.0 - fx) * r0[x0] + fx * r0[x1]) +
                   fy * ((1.0 - fx) * r1[x0] + fx * r1[x1]);
  return static_cast<std::uint8_t>(std::min<std::int64_t>(detail::round_half_away(v), 255));
}

void rotate_row(const imaging::GrayImage& g, const Turn& t, std::uint32_t y, std::uint8_t* out) {
  const double dy = y - t.cy;
  const double dy_s = dy * t.s;
  const double dy_c = dy * t.c;
  const double w = g.width;
  const double h = g.height;
  for (std::uint32_t x = 0; x < g.width; ++x) {
    const double dx = x - t.cx;
    const double sx = t.cx + (dx * t.c + dy_s);
    const double sy = t.cy + (dy_c - dx * t.s);
    out[x] = (sx < 0.0 || sy < 0.0 || sx >= w || sy >= h) ? kFill : sample(g, sx, sy);
  }
}

}  // namespace

imaging::GrayImage rotate(const imaging::GrayImage& page, double degrees) {
  const double radians = degrees * std::numbers::pi / 180.0;
  const Turn turn{std::sin(radians), std::cos(radians), (page.width - 1.0) / 2.0,
                  (page.height - 1.0) / 2.0};
  imaging::GrayImage out{page.width, page.height,
                         std::vector<std::uint8_t>(page.pixels.size())};
  for (std::uint32_t y = 0; y < page.height; ++y)
    rotate_row(page, turn, y, out.pixels.data() + std::size_t{y} * page.width);
  return out;
}

}  // namespace ocr
