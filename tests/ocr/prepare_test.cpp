/*
 * Tests what happens to a page before it is read: the fixed contrast curve, the size guard, Otsu
 * thresholding, the reduced size used for skew analysis, skew estimation and straightening, and
 * the bilinear rotate. The size guard refuses an image before any pixel is read. A level page
 * comes out of prepare only mapped through contrast_table, while a tilted one is also turned level
 * at its own size. Pages come from text_like_page at a chosen tilt, so a straightened page can be
 * scored against a level one.
 */
#include "ocr/prepare.h"

#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

#include "ocr/skew.h"
#include "synthetic_page.h"

namespace ocr {
namespace {

using imaging::GrayImage;
using testing::text_like_page;

TEST(Contrast, MatchesTheReferenceValues) {
  const auto& table = contrast_table();
  // Pairs of input and output grey levels: 128 is fixed, darker levels fall and lighter ones rise,
  // and from 230 up everything is white.
  const std::pair<int, int> examples[] = {{0, 0},     {50, 12},   {100, 86},  {128, 128},
                                          {150, 160}, {200, 235}, {230, 255}, {255, 255}};
  for (auto [in, out] : examples) EXPECT_EQ(table[in], out) << in;
}

TEST(SizeGuard, BoundsSidesAndArea) {
  // Each side may reach 10,000, but area is capped too: 10,000 x 6,000 = 60 million passes and
  // 8,000 x 8,000 = 64 million does not. A zero size is within the limits.
  EXPECT_FALSE(exceeds_size_limits(10'000, 6'000));
  EXPECT_TRUE(exceeds_size_limits(10'001, 10));
  EXPECT_TRUE(exceeds_size_limits(10, 10'001));
  EXPECT_TRUE(exceeds_size_limits(8'000, 8'000));
  EXPECT_FALSE(exceeds_size_limits(0, 0));
}

TEST(SizeGuard, RefusesBeforeTouchingPixels) {
  // No buffer at all: the guard must answer before any conversion.
  const imaging::ImageView huge(8'000, 8'000, imaging::PixelFormat::kRgba8, {});
  EXPECT_TRUE(std::holds_alternative<ImageTooLarge>(prepare(huge).error()));
  const imaging::ImageView wide(10'001, 10, imaging::PixelFormat::kGray8, {});
  EXPECT_TRUE(std::holds_alternative<ImageTooLarge>(prepare(wide).error()));
}

TEST(SizeGuard, AcceptsTheLargestPage) {
  const GrayImage page{10'000, 6'000, std::vector<std::uint8_t>(60'000'000, 255)};
  auto prepared = prepare(page);
  ASSERT_TRUE(prepared.has_value());
  EXPECT_EQ(prepared->width, 10'000u);
  EXPECT_EQ(prepared->height, 6'000u);
}

TEST(Prepare, RefusesABufferThatDoesNotMatchItsSize) {
  // The size passes the guard, but 10 x 10 RGBA needs 400 bytes and the span has none, so this is
  // an encoding error.
  const imaging::ImageView broken(10, 10, imaging::PixelFormat::kRgba8,
                                  std::span<const std::uint8_t>());
  EXPECT_TRUE(std::holds_alternative<ImageEncoding>(prepare(broken).error()));
}

TEST(Otsu, SplitsTheHistogram) {
  std::array<std::uint64_t, 256> histogram{};
  // An empty histogram and one with a single level both give 127.
  EXPECT_EQ(otsu_threshold(histogram), 127);
  histogram[90] = 1000;
  EXPECT_EQ(otsu_threshold(histogram), 127);  // one grey level: no split
  histogram[200] = 1000;
  EXPECT_EQ(otsu_threshold(histogram), 90);  // every split between ties: the lowest wins
}

TEST(AnalysisSize, BringsTheLongerSideTo1200) {
  // The longer side becomes 1200 and the other follows in proportion: 2400 x 3200 scales by 0.375
  // to 900 x 1200, and 10,000 x 6,000 to 1200 x 720. A page already 1200 long stays as it is.
  EXPECT_EQ(analysis_size(2'400, 3'200), (Size{900, 1'200}));
  EXPECT_EQ(analysis_size(10'000, 6'000), (Size{1'200, 720}));
  EXPECT_EQ(analysis_size(1'200, 800), (Size{1'200, 800}));
}

// Scores the page as it lies, at angle 0.0; the score rises when dark pixels gather on fewer rows.
std::uint64_t levelness(const GrayImage& page) { return projection_score(page, 127, 0.0); }

TEST(Straightening, LevelsATwoDegreeTiltedPage) {
  const GrayImage level = text_like_page(1'240, 1'754, 0.0);
  for (double tilt : {2.0, -2.0}) {
    const GrayImage tilted = text_like_page(1'240, 1'754, tilt);
    auto prepared = prepare(tilted);
    ASSERT_TRUE(prepared.has_value());
    EXPECT_EQ(prepared->width, tilted.width);
    EXPECT_EQ(prepared->height, tilted.height);
    // Lines that were spread over many rows now gather on few again.
    EXPECT_GT(levelness(*prepared), 2 * levelness(tilted)) << tilt;
    // The result must be at least twice as level as the tilted input and reach 80 % of the
    // untilted page's score, and estimate_skew must then find no tilt left.
    EXPECT_GT(levelness(*prepared), levelness(level) * 8 / 10) << tilt;
    EXPECT_FALSE(estimate_skew(*prepared).has_value()) << tilt;
  }
}

TEST(Straightening, LeavesALevelPageAlone) {
  const GrayImage level = text_like_page(1'240, 1'754, 0.0);
  auto prepared = prepare(level);
  ASSERT_TRUE(prepared.has_value());
  GrayImage expected = level;
  for (auto& v : expected.pixels) v = contrast_table()[v];
  // An exact match shows that no rotation at all, not even a tiny one, was applied.
  EXPECT_EQ(prepared->pixels, expected.pixels);
}

TEST(Straightening, NeverTurnsPagesWithoutUsableText) {
  struct Case {
    const char* name;
    GrayImage page;
  };
  GrayImage mostly_dark = text_like_page(600, 800, 2.0);
  for (auto& v : mostly_dark.pixels) v = static_cast<std::uint8_t>(255 - v);
  GrayImage sparse{600, 800, std::vector<std::uint8_t>(600 * 800, 245)};
  for (std::size_t i = 0; i < 400; ++i) sparse.pixels[i * 1201 % sparse.pixels.size()] = 0;
  // Sparse holds 400 dark pixels out of 480,000, under one per thousand; mostly_dark is a text
  // page inverted.
  const Case cases[] = {
      {"31 pixels wide", text_like_page(31, 800, 2.0)},
      {"31 pixels high", text_like_page(800, 31, 2.0)},
      {"all white", GrayImage{600, 800, std::vector<std::uint8_t>(600 * 800, 255)}},
      {"under one dark pixel in a thousand", sparse},
      {"more than 40 % dark", mostly_dark},
  };
  for (const Case& c : cases) EXPECT_FALSE(estimate_skew(c.page).has_value()) << c.name;
}

TEST(Rotate, KeepsTheSizeAndFillsCornersWithWhite) {
  const GrayImage black{100, 60, std::vector<std::uint8_t>(6'000, 0)};
  const GrayImage turned = rotate(black, 5.0);
  ASSERT_EQ(turned.width, 100u);
  ASSERT_EQ(turned.height, 60u);
  EXPECT_EQ(turned.pixels[0], 255);
  EXPECT_EQ(turned.pixels[99], 255);
  EXPECT_EQ(turned.pixels[59 * 100], 255);
  EXPECT_EQ(turned.pixels[59 * 100 + 99], 255);
  // After 5 degrees every corner maps to a point outside the source and turns white, while the
  // middle still samples black.
  EXPECT_EQ(turned.pixels[30 * 100 + 50], 0);
  EXPECT_EQ(rotate(black, 0.0).pixels, black.pixels);
}

// The rotation written out pixel by pixel, as plainly as possible.
GrayImage rotate_by_definition(const GrayImage& g, double degrees) {
  // Turns about the centre between pixel centres, (w - 1) / 2 and (h - 1) / 2; each output pixel
  // samples the source at the point that the turn carries onto it.
  const double a = degrees * std::numbers::pi / 180.0, s = std::sin(a), c = std::cos(a);
  const double cx = (g.width - 1.0) / 2.0, cy = (g.height - 1.0) / 2.0;
  GrayImage r{g.width, g.height, std::vector<std::uint8_t>(g.pixels.size())};
  const auto at = [&](std::uint32_t x, std::uint32_t y) { return g.pixels[y * g.width + x]; };
  for (std::uint32_t y = 0; y < g.height; ++y) {
    for (std::uint32_t x = 0; x < g.width; ++x) {
      const double dx = x - cx, dy = y - cy;
      const double sx = cx + (dx * c + dy * s), sy = cy + (dy * c - dx * s);
      std::uint8_t& out = r.pixels[y * g.width + x];
      // Points outside the source become white, as rotate's corners are.
      if (sx < 0 || sy < 0 || sx >= g.width || sy >= g.height) {
        out = 255;
        continue;
      }
      // Neighbours are clamped to the last column and row, so a point inside the last pixel never
      // reads past the edge.
      const auto x0 = std::min<std::uint32_t>(std::floor(sx), g.width - 1);
      const auto y0 = std::min<std::uint32_t>(std::floor(sy), g.height - 1);
      const auto x1 = std::min(x0 + 1, g.width - 1), y1 = std::min(y0 + 1, g.height - 1);
      const double fx = sx - x0, fy = sy - y0;
      const double v = (1 - fy) * ((1 - fx) * at(x0, y0) + fx * at(x1, y0)) +
                       fy * ((1 - fx) * at(x0, y1) + fx * at(x1, y1));
      // Rounds the weighted mean and caps it at 255 before the narrowing cast.
      out = static_cast<std::uint8_t>(std::min(std::round(v), 255.0));
    }
  }
  return r;
}

TEST(Rotate, MatchesThePerPixelDefinition) {
  const GrayImage page = text_like_page(203, 157, 0.0);
  // Pixels must match exactly for small, large and right angles alike; both sides are odd, so the
  // centre falls on a pixel.
  for (double degrees : {0.5, -0.5, 2.0, -5.0, 37.0, 90.0, 180.0, -135.0})
    EXPECT_EQ(rotate(page, degrees).pixels, rotate_by_definition(page, degrees).pixels) << degrees;
}

}  // namespace
}  // namespace ocr
