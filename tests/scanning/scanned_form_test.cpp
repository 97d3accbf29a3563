// A scanned page is held in the form it needs: a grey scan as one byte a
// pixel, colour as three, never alpha, and the scanner's bytes not at all.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "imaging/png.h"
#include "scanning/scan_job.h"

namespace vantry::scanning {
namespace {

using imaging::PixelFormat;

std::vector<std::uint8_t> pnm(const std::string& header, const std::vector<std::uint8_t>& body) {
  std::vector<std::uint8_t> bytes(header.begin(), header.end());
  bytes.insert(bytes.end(), body.begin(), body.end());
  return bytes;
}

TEST(ScannedForm, EachScanIsHeldInTheFewestChannelsThatKeepIt) {
  // A 3 x 2 picture in each form a scanner or a file may give.
  const std::vector<std::uint8_t> grey = {0, 40, 80, 120, 160, 255};
  const std::vector<std::uint8_t> colour = {10, 20, 30, 40, 50, 60, 70, 80, 90,
                                            1,  2,  3,  4,  5,  6,  7,  8,  9};
  std::vector<std::uint8_t> grey_as_rgb;
  for (auto level : grey) grey_as_rgb.insert(grey_as_rgb.end(), {level, level, level});
  // Half-transparent red over white is a colour; the alpha goes.
  const auto rgba_png = *imaging::encode_png(
      imaging::RgbaImage{3, 2, {255, 0, 0, 128, 255, 255, 255, 255, 0, 0, 0, 255,
                                0,   0, 0, 255, 0,   0,   0,   255, 0, 0, 0, 255}});
  struct Case {
    const char* name;
    std::vector<std::uint8_t> scanned;
    PixelFormat held_as;
    std::vector<std::uint8_t> pixels;  // empty: only the size is checked
  };
  const Case cases[] = {
      {"grey scan", pnm("P5\n3 2\n255\n", grey), PixelFormat::kGray8, grey},
      {"colour scan", pnm("P6\n3 2\n255\n", colour), PixelFormat::kRgb8, colour},
      {"colour scan of a grey page", pnm("P6\n3 2\n255\n", grey_as_rgb), PixelFormat::kGray8, grey},
      // Black and white: one bit a pixel, 1 for black, rows padded to bytes.
      {"black-and-white scan",
       pnm("P4\n3 2\n", {0b10100000, 0b01000000}),
       PixelFormat::kGray8,
       {0, 255, 0, 255, 0, 255}},
      {"picture with alpha", rgba_png, PixelFormat::kRgb8, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto page = page_from_scan(c.scanned, "English", 300);
    ASSERT_TRUE(page.has_value()) << page.error();
    EXPECT_EQ(page->format, c.held_as);
    EXPECT_EQ(page->width, 3u);
    EXPECT_EQ(page->height, 2u);
    ASSERT_TRUE(page->pixels);
    EXPECT_EQ(page->pixels->size(), std::size_t{6} * imaging::bytes_per_pixel(c.held_as));
    if (!c.pixels.empty()) {
      EXPECT_EQ(*page->pixels, c.pixels);
    }
    EXPECT_TRUE(page->recognizing);
    EXPECT_EQ(page->dpi, 300);
  }
}

TEST(ScannedForm, BytesThatAreNoPictureGiveTheScannerError) {
  for (const std::string bytes : {"", "hello", "P5\n3 2\n255\nab"}) {
    auto page =
        page_from_scan(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), "English", 300);
    ASSERT_FALSE(page.has_value()) << bytes;
    EXPECT_TRUE(page.error().starts_with("scanner returned an invalid image")) << page.error();
  }
}

}  // namespace
}  // namespace vantry::scanning
