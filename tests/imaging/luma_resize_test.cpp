/*
 * Tests grey conversion, channel compaction and triangle-filter resizing on small hand-built
 * images. The conversions accept any image form, and the tests expect each to refuse a buffer
 * whose length does not match width x height x channels. resize_triangle is also expected to
 * refuse an empty target. Expected values are worked out by hand from the weights and the pixels
 * given.
 */
#include <gtest/gtest.h>

#include "imaging/channels.h"
#include "imaging/luma.h"
#include "imaging/resize.h"

namespace imaging {
namespace {

TEST(ToLuma, UsesRec709WeightsAndIgnoresAlpha) {
  // The fourth pixel is white with alpha 0 and still gives luma 255, so alpha plays no part in the
  // result.
  const RgbaImage image{
      5, 1, {255, 0, 0, 255, 0, 255, 0, 0, 0, 0, 255, 9, 255, 255, 255, 0, 10, 20, 30, 255}};
  auto gray = to_luma(image);
  ASSERT_TRUE(gray.has_value());
  // 0.2126 * 255 = 54.2, 0.7152 * 255 = 182.4, 0.0722 * 255 = 18.4,
  // 2.126 + 14.304 + 2.166 = 18.6
  EXPECT_EQ(gray->pixels, (std::vector<std::uint8_t>{54, 182, 18, 255, 19}));
}

// RGB gives the same luma as RGBA of the same colours, and every form can
// be told grey or colour and kept in the fewest channels.
TEST(ToLuma, RgbMatchesRgbaAndPicturesCompactWithoutLoss) {
  const RgbaImage rgba{
      5, 1, {255, 0, 0, 255, 0, 255, 0, 0, 0, 0, 255, 9, 255, 255, 255, 0, 10, 20, 30, 255}};
  const RgbImage rgb{5, 1, {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255, 10, 20, 30}};
  EXPECT_EQ(to_luma(rgb)->pixels, to_luma(rgba)->pixels);
  // A 2 x 2 RGB image needs 12 bytes; 11 is one short, so the conversion is refused.
  EXPECT_FALSE(to_luma(RgbImage{2, 2, std::vector<std::uint8_t>(11)}).has_value());

  const RgbImage grey_rgb{2, 1, {7, 7, 7, 9, 9, 9}};
  // The first pixel has alpha 0, yet the image still compacts to grey {7, 9}: alpha is dropped,
  // not composited.
  const RgbaImage grey_rgba{2, 1, {7, 7, 7, 0, 9, 9, 9, 255}};
  const GrayImage grey{2, 1, {7, 9}};
  struct Case {
    const char* name;
    ImageView view;
    PixelFormat format;
    std::vector<std::uint8_t> pixels;
  };
  // The colour RGBA case compacts to exactly rgb.pixels, dropping the alpha bytes 255, 0, 9, 0 and
  // 255.
  const Case cases[] = {
      {"colour RGBA", rgba, PixelFormat::kRgb8, rgb.pixels},
      {"colour RGB", rgb, PixelFormat::kRgb8, rgb.pixels},
      {"grey RGB", grey_rgb, PixelFormat::kGray8, {7, 9}},
      {"grey RGBA", grey_rgba, PixelFormat::kGray8, {7, 9}},
      {"grey", grey, PixelFormat::kGray8, {7, 9}},
  };
  for (const auto& c : cases) {
    auto compact = to_compact(c.view);
    ASSERT_TRUE(compact.has_value()) << c.name;
    EXPECT_EQ(compact->format, c.format) << c.name;
    EXPECT_EQ(compact->pixels, c.pixels) << c.name;
    EXPECT_EQ(is_gray(c.view), c.format == PixelFormat::kGray8) << c.name;
    // Every height here is 1, so three bytes per pixel give width x 3.
    EXPECT_EQ(to_rgb(c.view)->pixels.size(), std::size_t{c.view.width} * 3) << c.name;
  }
  // The view claims 2 x 2 RGB, which is 12 bytes, but rgb.pixels holds 15.
  EXPECT_FALSE(to_compact(ImageView(2, 2, PixelFormat::kRgb8, rgb.pixels)).has_value());
}

TEST(ToLuma, CopiesGrayAndRefusesMismatchedBuffers) {
  const GrayImage gray{2, 1, {3, 4}};
  EXPECT_EQ(to_luma(gray)->pixels, gray.pixels);
  // A 2 x 2 RGBA image needs 16 bytes, not 15.
  EXPECT_FALSE(to_luma(RgbaImage{2, 2, std::vector<std::uint8_t>(15)}).has_value());
}

TEST(ResizeTriangle, KeepsFlatAreasFlatAndAveragesWhenReducing) {
  GrayImage flat{40, 30, std::vector<std::uint8_t>(40 * 30, 77)};
  // The filter's weights must sum to one without rounding drift, so that a flat 77 stays exactly
  // 77 after a non-integer reduction from 40 x 30 to 7 x 5.
  auto small = resize_triangle(flat, 7, 5);
  ASSERT_TRUE(small.has_value());
  EXPECT_EQ(small->width, 7u);
  EXPECT_EQ(small->height, 5u);
  EXPECT_EQ(small->pixels, std::vector<std::uint8_t>(35, 77));

  // Thin black lines every 4th row must darken the reduced picture evenly,
  // not vanish or survive whole as plain row skipping would do.
  GrayImage lines{8, 64, std::vector<std::uint8_t>(8 * 64, 255)};
  // Rows 0, 4, 8 and so on are black, a quarter of all rows, so the mean is 191.25. Each output
  // row covers 8 input rows, two of them black.
  for (std::size_t y = 0; y < 64; y += 4) std::fill_n(lines.pixels.begin() + y * 8, 8, 0);
  auto reduced = resize_triangle(lines, 8, 8);
  ASSERT_TRUE(reduced.has_value());
  for (std::uint8_t v : reduced->pixels) {
    EXPECT_GT(v, 150);
    EXPECT_LT(v, 230);
  }
}

TEST(ResizeTriangle, RgbaKeepsChannelsApart) {
  RgbaImage image{4, 4, {}};
  for (int i = 0; i < 16; ++i) image.pixels.insert(image.pixels.end(), {200, 100, 50, 255});
  // A reduction from 4 rows to 3 is not a whole factor, so the filter's weights overlap between
  // output rows.
  auto out = resize_triangle(image, 2, 3);
  ASSERT_TRUE(out.has_value());
  for (std::size_t i = 0; i < out->pixels.size(); i += 4)
    EXPECT_EQ((std::vector<std::uint8_t>(out->pixels.begin() + i, out->pixels.begin() + i + 4)),
              (std::vector<std::uint8_t>{200, 100, 50, 255}));
}

TEST(ResizeTriangle, RefusesEmptyTargets) {
  EXPECT_FALSE(resize_triangle(GrayImage{2, 2, {1, 2, 3, 4}}, 0, 1).has_value());
  // The buffer holds 3 bytes where a 2 x 2 grey image needs 4.
  EXPECT_FALSE(resize_triangle(GrayImage{2, 2, {1, 2, 3}}, 1, 1).has_value());
}

}  // namespace
}  // namespace imaging
