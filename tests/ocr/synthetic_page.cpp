/*
 * Draws a page without a font by inverse mapping. Each output pixel is turned back by the tilt
 * about the page centre to a point in a level layout. is_ink then decides whether that point is
 * ink (grey 20) or paper (245). The layout has an 80-pixel margin and ink bands 20 pixels tall
 * every 48 pixels, broken into words and glyphs.
 */
#include "synthetic_page.h"

#include <cmath>
#include <numbers>

namespace ocr::testing {
namespace {

constexpr int kMargin = 80;
constexpr int kLinePitch = 48;
constexpr int kLineHeight = 20;

// Level layout: words of varying length with glyph gaps every 11 pixels.
bool is_ink(int x, int y, int width, int height) {
  if (x < kMargin || x >= width - kMargin || y < kMargin || y >= height - kMargin) return false;
  const int line = (y - kMargin) / kLinePitch;
  if ((y - kMargin) % kLinePitch >= kLineHeight) return false;
  const int word_span = 70 + (line * 37) % 90;  // word plus its gap varies by line
  const int in_word = (x - kMargin + line * 13) % word_span;
  if (in_word >= word_span - 24) return false;  // space between words
  // 8 of every 11 columns are ink.
  return (x % 11) < 8;                          // gaps between glyphs
}

}  // namespace

imaging::GrayImage text_like_page(std::uint32_t width, std::uint32_t height, double tilt_degrees) {
  imaging::GrayImage page{width, height, std::vector<std::uint8_t>(std::size_t{width} * height)};
  const double a = tilt_degrees * std::numbers::pi / 180.0;
  const double s = std::sin(a), c = std::cos(a);
  const double cx = (width - 1) / 2.0, cy = (height - 1) / 2.0;
  for (std::uint32_t y = 0; y < height; ++y) {
    for (std::uint32_t x = 0; x < width; ++x) {
      const double dx = x - cx, dy = y - cy;
      // Rounds to the nearest layout pixel. Points that rotate outside the page land in the margin
      // test in is_ink and count as paper.
      const int lx = static_cast<int>(std::lround(cx + dx * c - dy * s));
      const int ly = static_cast<int>(std::lround(cy + dx * s + dy * c));
      const bool ink = is_ink(lx, ly, static_cast<int>(width), static_cast<int>(height));
      page.pixels[std::size_t{y} * width + x] = ink ? 20 : 245;
    }
  }
  return page;
}

}  // namespace ocr::testing
