/*
 * Builds a synthetic A4 RGB page on a canvas: shaded paper first, then a text band, a photo block,
 * a second text band, and finally noise over every sample, before converting to the requested
 * layout. One seeded generator drives the letter shapes and the noise in that fixed order, so the
 * same seed always gives the same page, but reordering the drawing steps changes every page.
 */
#include "scan_page.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace pdf_bench {

namespace {

// xorshift64*: fast, and the same pages on every run.
class Noise {
 public:
  // The seed is spread by an odd multiplier, so nearby seeds start far apart; the sequence depends
  // on the seed alone.
  explicit Noise(std::uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 1) {}
  std::uint64_t next() {
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    // Only this returned product is scrambled by the multiplier; the state itself advances by
    // shifts and xors alone.
    return state_ * 0x2545F4914F6CDD1Dull;
  }

 private:
  std::uint64_t state_;
};

struct Canvas {
  std::uint32_t width;
  std::uint32_t height;
  std::vector<std::uint8_t> rgb;

  // Clips the rectangle at the right and bottom edges; its top-left corner must already lie inside
  // the canvas.
  void fill(std::uint32_t x0, std::uint32_t y0, std::uint32_t w, std::uint32_t h,
            std::uint8_t level) {
    for (std::uint32_t y = y0; y < std::min(y0 + h, height); ++y) {
      auto* row = rgb.data() + (std::size_t{y} * width) * 3;
      std::fill(row + std::size_t{x0} * 3, row + std::size_t{std::min(x0 + w, width)} * 3, level);
    }
  }
};

void draw_paper(Canvas& page) {
  for (std::uint32_t y = 0; y < page.height; ++y) {
    // Darkens by 0 to 5 levels from top to bottom; for example, row 1754 of 3508 gives 1754 * 6 /
    // 3508 = 3.
    const int shade = static_cast<int>(y * 6 / page.height);  // uneven illumination
    for (std::uint32_t x = 0; x < page.width; ++x) {
      auto* p = page.rgb.data() + (std::size_t{y} * page.width + x) * 3;
      p[0] = static_cast<std::uint8_t>(238 - shade);
      p[1] = static_cast<std::uint8_t>(236 - shade);
      p[2] = static_cast<std::uint8_t>(229 - shade);
    }
  }
}

// Lines of words whose letters are a few strokes each, like 11-point print.
void draw_text(Canvas& page, double s, Noise& noise, std::uint32_t top, std::uint32_t bottom) {
  // Sizes are given for 300 dpi and scaled by s; at 600 dpi the cell is 48, the cap height 64 and
  // the stroke 8 pixels.
  const auto margin = static_cast<std::uint32_t>(250 * s);
  const auto cell = static_cast<std::uint32_t>(24 * s);
  const auto cap = static_cast<std::uint32_t>(32 * s);
  const auto stroke = std::max<std::uint32_t>(1, static_cast<std::uint32_t>(4 * s));
  // Lines are 58 * s apart, and a line is drawn only if its full cap height ends above `bottom`.
  for (std::uint32_t y = top; y + cap < bottom; y += static_cast<std::uint32_t>(58 * s)) {
    std::uint32_t x = margin;
    // A word starts only while twelve cells remain, enough for the longest word (ten letters) plus
    // its space.
    while (x + 12 * cell < page.width - margin) {
      const std::uint32_t letters = 2 + noise.next() % 9;
      for (std::uint32_t i = 0; i < letters; ++i, x += cell) {
        const std::uint64_t shape = noise.next();
        const std::uint8_t ink = static_cast<std::uint8_t>(30 + shape % 30);
        // Each letter is a vertical stroke in the left half of its cell, plus an optional bar at a
        // random height (bit 16) and an optional base bar (bit 17), in ink levels 30 to 59.
        page.fill(x + (shape >> 8) % (cell / 2), y, stroke, cap, ink);
        if (shape & 0x10000) page.fill(x, y + (shape >> 20) % cap, cell - stroke, stroke, ink);
        if (shape & 0x20000) page.fill(x, y + cap - stroke, cell - stroke, stroke, ink);
      }
      x += cell;  // the space between words
    }
  }
}

// Nothing here clips, so the block must fit the canvas: at 300 dpi it spans x 490 to 1990 of 2480.
void draw_photo(Canvas& page, double s, std::uint32_t x0, std::uint32_t y0) {
  const auto w = static_cast<std::uint32_t>(1500 * s);
  const auto h = static_cast<std::uint32_t>(1000 * s);
  for (std::uint32_t y = y0; y < y0 + h; ++y) {
    for (std::uint32_t x = x0; x < x0 + w; ++x) {
      const double u = (x - x0) / (60.0 * s);
      const double v = (y - y0) / (90.0 * s);
      auto* p = page.rgb.data() + (std::size_t{y} * page.width + x) * 3;
      p[0] = static_cast<std::uint8_t>(120 + 80 * std::sin(u) * std::cos(v * 0.7));
      p[1] = static_cast<std::uint8_t>(110 + 70 * std::cos(u * 0.5 + v));
      p[2] = static_cast<std::uint8_t>(90 + 60 * std::sin(v * 1.3));
    }
  }
}

// Sensor noise: half the samples off by one or two levels. With it a page
// compresses to about 42 %, like the real 300 dpi scans we measured (40 %).
constexpr int kNoise[16] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, -1, -1, -1, 2, -2};

void add_noise(Canvas& page, Noise& noise) {
  // Each 64-bit draw supplies eight 4-bit indices, one per byte; bytes after the last full group
  // of eight stay untouched.
  for (std::size_t i = 0; i + 8 <= page.rgb.size(); i += 8) {
    std::uint64_t bits = noise.next();
    for (int k = 0; k < 8; ++k, bits >>= 8) {
      const int delta = kNoise[bits & 15];
      page.rgb[i + k] = static_cast<std::uint8_t>(std::clamp(page.rgb[i + k] + delta, 0, 255));
    }
  }
}

std::vector<std::uint8_t> to_layout(std::vector<std::uint8_t> rgb, pdf::PixelLayout layout) {
  if (layout == pdf::PixelLayout::kRgb) return rgb;
  // The added alpha is 255, fully opaque.
  std::vector<std::uint8_t> rgba(rgb.size() / 3 * 4, 255);
  for (std::size_t i = 0, j = 0; i < rgb.size(); i += 3, j += 4) {
    std::copy_n(rgb.begin() + i, 3, rgba.begin() + j);
  }
  return rgba;
}

}  // namespace

pdf::PageRecord make_scan_page(std::uint32_t dpi, std::uint32_t seed, pdf::PixelLayout layout) {
  const double s = dpi / 300.0;
  // A4 in inches (210 by 297 mm); at 300 dpi this gives 2480 by 3508 pixels.
  Canvas page{static_cast<std::uint32_t>(std::lround(8.2677 * dpi)),
              static_cast<std::uint32_t>(std::lround(11.6929 * dpi)),
              {}};
  page.rgb.resize(std::size_t{page.width} * page.height * 3);
  Noise noise(seed);
  draw_paper(page);
  const auto photo_top = static_cast<std::uint32_t>(1300 * s);
  const auto photo_bottom = photo_top + static_cast<std::uint32_t>(1000 * s);
  // The first text band ends 60 * s above the photo; the second starts 80 * s below it and stops
  // 300 * s above the bottom edge.
  draw_text(page, s, noise, static_cast<std::uint32_t>(300 * s),
            photo_top - static_cast<std::uint32_t>(60 * s));
  draw_photo(page, s, static_cast<std::uint32_t>(490 * s), photo_top);
  draw_text(page, s, noise, photo_bottom + static_cast<std::uint32_t>(80 * s),
            page.height - static_cast<std::uint32_t>(300 * s));
  add_noise(page, noise);
  auto pixels =
      std::make_shared<const std::vector<std::uint8_t>>(to_layout(std::move(page.rgb), layout));
  return {std::move(pixels),
          page.width,
          page.height,
          layout,
          "Synthetic page " + std::to_string(seed),
          {},
          0};
}

}  // namespace pdf_bench
