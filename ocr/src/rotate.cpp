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
  double w;
  double h;
};

// Where output row y samples the page, for column x.
struct RowMap {
  const Turn& t;
  double dy_s;
  double dy_c;
  double sx(std::uint32_t x) const { return t.cx + ((x - t.cx) * t.c + dy_s); }
  double sy(std::uint32_t x) const { return t.cy + (dy_c - (x - t.cx) * t.s); }
};

// First column in [0, width) where pred holds, for a pred that holds on a
// suffix of the columns; width when it never does.
template <typename Pred>
std::uint32_t first_true(Pred pred, std::uint32_t width) {
  std::uint32_t a = 0, b = width;
  while (a < b) {
    const std::uint32_t mid = a + (b - a) / 2;
    if (pred(mid)) {
      b = mid;
    } else {
      a = mid + 1;
    }
  }
  return a;
}

// Narrows [lo, hi) to the columns where 0 <= q(x) < limit, for a q that is
// monotonic along the row (rising when `rising`).
template <typename Q>
void keep_within(std::uint32_t& lo, std::uint32_t& hi, Q q, double limit, bool rising,
                 std::uint32_t width) {
  const auto low_ok = [&](std::uint32_t x) { return q(x) >= 0.0; };
  const auto high_ok = [&](std::uint32_t x) { return q(x) < limit; };
  if (rising) {
    lo = std::max(lo, first_true(low_ok, width));
    hi = std::min(hi, first_true([&](std::uint32_t x) { return !high_ok(x); }, width));
  } else {
    lo = std::max(lo, first_true(high_ok, width));
    hi = std::min(hi, first_true([&](std::uint32_t x) { return !low_ok(x); }, width));
  }
}

// Rounded IEEE arithmetic is monotonic, so along a row each of the four
// bounds holds on a prefix or a suffix of the columns, and the columns that
// sample inside the page form one interval. Its ends are found with the
// per-pixel test itself, so the result equals testing every pixel.
std::pair<std::uint32_t, std::uint32_t> inside_span(const RowMap& m, std::uint32_t width) {
  std::uint32_t lo = 0, hi = width;
  keep_within(
      lo, hi, [&](std::uint32_t x) { return m.sx(x); }, m.t.w, m.t.c >= 0.0, width);
  keep_within(
      lo, hi, [&](std::uint32_t x) { return m.sy(x); }, m.t.h, m.t.s <= 0.0, width);
  return {lo, std::max(lo, hi)};
}

// Samples the page bilinearly at (sx, sy), which lies inside it. Takes
// everything by value: the output is bytes, which may alias anything, so
// values read through references would be reloaded for every pixel.
inline std::uint8_t sample(const std::uint8_t* src, std::uint32_t w, std::uint32_t h, double sx,
                           double sy) {
  const auto x0 = std::min(static_cast<std::uint32_t>(sx), w - 1);  // sx >= 0: truncation is floor
  const auto y0 = std::min(static_cast<std::uint32_t>(sy), h - 1);
  const std::uint32_t x1 = std::min(x0 + 1, w - 1);
  const std::uint32_t y1 = std::min(y0 + 1, h - 1);
  const double fx = sx - x0;
  const double fy = sy - y0;
  const std::uint8_t* r0 = src + std::size_t{y0} * w;
  const std::uint8_t* r1 = src + std::size_t{y1} * w;
  const double v =
      (1.0 - fy) * ((1.0 - fx) * r0[x0] + fx * r0[x1]) + fy * ((1.0 - fx) * r1[x0] + fx * r1[x1]);
  return static_cast<std::uint8_t>(std::min<std::int64_t>(detail::round_half_away(v), 255));
}

void rotate_row(const imaging::GrayImage& g, const Turn& t, std::uint32_t y, std::uint8_t* out) {
  const double dy = y - t.cy;
  const RowMap map{t, dy * t.s, dy * t.c};
  const auto [lo, hi] = inside_span(map, g.width);
  std::fill(out, out + lo, kFill);
  const std::uint8_t* src = g.pixels.data();
  const std::uint32_t w = g.width, h = g.height;
  const double cx = t.cx, cy = t.cy, c = t.c, s = t.s, dy_s = map.dy_s, dy_c = map.dy_c;
  for (std::uint32_t x = lo; x < hi; ++x) {
    const double dx = x - cx;
    out[x] = sample(src, w, h, cx + (dx * c + dy_s), cy + (dy_c - dx * s));
  }
  std::fill(out + hi, out + g.width, kFill);
}

}  // namespace

imaging::GrayImage rotate(const imaging::GrayImage& page, double degrees) {
  const double radians = degrees * std::numbers::pi / 180.0;
  const Turn turn{std::sin(radians),         std::cos(radians),  (page.width - 1.0) / 2.0,
                  (page.height - 1.0) / 2.0, double(page.width), double(page.height)};
  imaging::GrayImage out{page.width, page.height, std::vector<std::uint8_t>(page.pixels.size())};
  for (std::uint32_t y = 0; y < page.height; ++y)
    rotate_row(page, turn, y, out.pixels.data() + std::size_t{y} * page.width);
  return out;
}

}  // namespace ocr
