/*
 * Checks rotate_page and crop_page, plus the turned_pixels, shown_width and shown_height helpers,
 * on synthetic pages whose pixels record their own origin or a byte pattern. Each edit must return
 * a new page with a fresh buffer in the original format. It must also drop the recognised text,
 * mark the page as needing an update, and reject incomplete pixels or bad selections with a fixed
 * message. A page may carry quarter_turns. as_shown renders such a page into an unturned
 * reference, and an edit on the turned page must match the same edit on that reference.
 */
#include "scanning/page_edits.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace vantry::scanning {
namespace {

// A page whose every pixel tells where it came from: red and green hold the
// column, blue and alpha the row, so a misplaced pixel is visible.
ScannedPage numbered_page(std::uint32_t width, std::uint32_t height) {
  // Converted to size_t before multiplying, so the 32-bit width and height cannot overflow the
  // count.
  std::vector<std::uint8_t> pixels(std::size_t{width} * height * 4);
  for (std::uint32_t y = 0; y < height; ++y) {
    for (std::uint32_t x = 0; x < width; ++x) {
      auto* p = &pixels[(std::size_t{y} * width + x) * 4];
      // Column and row are each stored over two bytes, low byte first. For example, x = 1399 gives
      // 119 and 5, which read back as 119 | 5 << 8.
      p[0] = static_cast<std::uint8_t>(x);
      p[1] = static_cast<std::uint8_t>(x >> 8);
      p[2] = static_cast<std::uint8_t>(y);
      p[3] = static_cast<std::uint8_t>(y >> 8);
    }
  }
  ScannedPage page;
  page.status = "Recognized 3 words.";
  page.language = "English";
  page.text = "three words here";
  // The buffer is shared and const, so an edit has to build a new one instead of writing into it.
  page.pixels = std::make_shared<const std::vector<std::uint8_t>>(std::move(pixels));
  page.width = width;
  page.height = height;
  return page;
}

std::pair<std::uint32_t, std::uint32_t> origin_of(const ScannedPage& page, std::uint32_t x,
                                                  std::uint32_t y) {
  // Reads four bytes per pixel, matching numbered_page, and rebuilds the 16-bit column and row.
  const auto* p = &(*page.pixels)[(std::size_t{y} * page.width + x) * 4];
  return {p[0] | (p[1] << 8), p[2] | (p[3] << 8)};
}

TEST(RotatePage, TurnsAQuarterClockwiseIntoNewBuffers) {
  const ScannedPage page = numbered_page(1000, 1400);
  const auto before_pixels = page.pixels;
  auto turned = rotate_page(page);
  ASSERT_TRUE(turned.has_value()) << turned.error();
  EXPECT_EQ(turned->width, 1400u);
  EXPECT_EQ(turned->height, 1000u);
  // Old (x, y) is now at (height - 1 - y, x).
  EXPECT_EQ(origin_of(*turned, 1399, 0), std::make_pair(0u, 0u));
  EXPECT_EQ(origin_of(*turned, 0, 0), std::make_pair(0u, 1399u));
  // Old (5, 7) lands at x = 1400 - 1 - 7 = 1392, y = 5.
  EXPECT_EQ(origin_of(*turned, 1399 - 7, 5), std::make_pair(5u, 7u));
  // Compares pointers: the result must own a different buffer.
  EXPECT_NE(turned->pixels, before_pixels);
  EXPECT_EQ(page.pixels, before_pixels);  // the old page is untouched
  EXPECT_FALSE(turned->text.has_value());
  EXPECT_TRUE(turned->needs_update);
  EXPECT_EQ(turned->status, "Text recognition needs updating after rotation.");
}

// A page in `format` whose every byte differs from its neighbours'.
ScannedPage patterned_page(imaging::PixelFormat format, std::uint32_t width, std::uint32_t height) {
  std::vector<std::uint8_t> pixels(std::size_t{width} * height * imaging::bytes_per_pixel(format));
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    // Neighbouring bytes differ, so reading a pixel at a wrong byte offset gives a different
    // value.
    pixels[i] = static_cast<std::uint8_t>(i * 7 + i / 251);
  }
  ScannedPage page;
  page.format = format;
  page.width = width;
  page.height = height;
  page.pixels = std::make_shared<const std::vector<std::uint8_t>>(std::move(pixels));
  return page;
}

std::vector<std::uint8_t> pixel_at(const ScannedPage& page, std::uint32_t x, std::uint32_t y) {
  const std::size_t step = imaging::bytes_per_pixel(page.format);
  // The byte offset is (y * width + x) * step, where step is 1, 3 or 4 depending on the format.
  const auto at = page.pixels->begin() + static_cast<std::ptrdiff_t>((y * page.width + x) * step);
  return {at, at + static_cast<std::ptrdiff_t>(step)};
}

// Grey pages stay grey and colour pages RGB through every edit: an edit
// never widens what a page holds.
TEST(PageEdits, KeepThePageFormatAndMoveWholePixels) {
  using imaging::PixelFormat;
  for (const auto format : {PixelFormat::kGray8, PixelFormat::kRgb8, PixelFormat::kRgba8}) {
    const ScannedPage page = patterned_page(format, 37, 23);
    const std::size_t step = imaging::bytes_per_pixel(format);
    auto turned = rotate_page(page);
    ASSERT_TRUE(turned.has_value()) << turned.error();
    EXPECT_EQ(turned->format, format);
    ASSERT_EQ(turned->pixels->size(), std::size_t{37} * 23 * step);
    for (std::uint32_t y : {0u, 5u, 22u}) {
      for (std::uint32_t x : {0u, 11u, 36u}) {
        // Turning 37 x 23 gives 23 x 37, and old (x, y) sits at (22 - y, x).
        EXPECT_EQ(pixel_at(*turned, 22 - y, x), pixel_at(page, x, y)) << step << " " << x << y;
      }
    }
    auto cropped = crop_page(page, {0.2, 0.3, 0.7, 0.9});
    ASSERT_TRUE(cropped.has_value()) << cropped.error();
    EXPECT_EQ(cropped->format, format);
    ASSERT_EQ(cropped->pixels->size(), std::size_t{cropped->width} * cropped->height * step);
    // Left and top round down: 0.2 * 37 = 7.4 gives column 7, and 0.3 * 23 = 6.9 gives row 6.
    EXPECT_EQ(pixel_at(*cropped, 0, 0), pixel_at(page, 7, 6));
    EXPECT_EQ(pixel_at(*cropped, cropped->width - 1, cropped->height - 1),
              pixel_at(page, 7 + cropped->width - 1, 6 + cropped->height - 1));
  }
}

TEST(RotatePage, FourTurnsGiveThePageBackPixelForPixel) {
  ScannedPage page = numbered_page(321, 123);
  const auto original = *page.pixels;
  for (int turn = 0; turn < 4; ++turn) {
    auto turned = rotate_page(page);
    ASSERT_TRUE(turned.has_value());
    // Each turn starts from the previous result, so after four turns the width and every pixel
    // must match the original again.
    page = *turned;
  }
  EXPECT_EQ(page.width, 321u);
  EXPECT_EQ(*page.pixels, original);
}

TEST(PageEdits, ShortOrMissingPixelsFailWithoutChangingThePage) {
  ScannedPage page = numbered_page(10, 10);
  // 10 x 10 pixels at four bytes each needs 400 bytes, so 399 is one byte short.
  page.pixels = std::make_shared<const std::vector<std::uint8_t>>(399, 0);
  EXPECT_EQ(rotate_page(page).error(), "scanned page pixels were incomplete");
  EXPECT_EQ(crop_page(page, {0.1, 0.1, 0.9, 0.9}).error(), "scanned page pixels were incomplete");
  page.pixels.reset();
  EXPECT_EQ(rotate_page(page).error(), "scanned page pixels were incomplete");
  ScannedPage huge = numbered_page(1, 1);
  // A byte count from these dimensions overflows 32-bit arithmetic. The edit must give the same
  // error instead of accepting a wrapped size.
  huge.width = std::numeric_limits<std::uint32_t>::max();
  huge.height = std::numeric_limits<std::uint32_t>::max();
  EXPECT_EQ(rotate_page(huge).error(), "scanned page pixels were incomplete");
}

TEST(CropPage, KeepsTheSelectedRectangle) {
  struct Case {
    std::uint32_t width, height;
    toolkit::CropSelection selection;
    std::uint32_t x, y, w, h;
  };
  // First case: 0.1 * 1000 = 100 and 0.2 * 2000 = 400 give the corner, and 0.5 * 1000 = 500 by 0.5
  // * 2000 = 1000 give the size.
  const Case cases[] = {
      {1000, 2000, {0.1, 0.2, 0.6, 0.7}, 100, 400, 500, 1000},
      {10, 10, {0.9, 0, 0.97, 1}, 9, 0, 1, 10},  // ceil(9.7) = 10: one column
      {100, 100, {0, 0, 0.5, 1}, 0, 0, 50, 100},
  };
  for (const auto& c : cases) {
    const ScannedPage page = numbered_page(c.width, c.height);
    auto cropped = crop_page(page, c.selection);
    ASSERT_TRUE(cropped.has_value()) << cropped.error();
    EXPECT_EQ(cropped->width, c.w);
    EXPECT_EQ(cropped->height, c.h);
    EXPECT_EQ(origin_of(*cropped, 0, 0), std::make_pair(c.x, c.y));
    EXPECT_EQ(origin_of(*cropped, c.w - 1, c.h - 1), std::make_pair(c.x + c.w - 1, c.y + c.h - 1));
    EXPECT_EQ(cropped->status, "Text recognition needs updating after cropping.");
    EXPECT_TRUE(cropped->needs_update);
  }
}

TEST(CropPage, RefusesSelectionsThatAreNotAPartOfThePage) {
  const double nan = std::nan("");
  const double inf = std::numeric_limits<double>::infinity();
  // Besides out-of-range, non-finite and reversed edges, a left or top of 0.96 on this 100-pixel
  // page is refused, even though it leaves a 4-pixel strip inside the page.
  const toolkit::CropSelection invalid[] = {
      {0.96, 0, 1, 1}, {0, 0.96, 1, 1}, {-0.1, 0, 1, 1}, {0, -0.1, 1, 1},  {0, 0, 1.1, 1},
      {0, 0, 1, 1.1},  {nan, 0, 1, 1},  {0, 0, inf, 1},  {0.6, 0, 0.4, 1},
  };
  const ScannedPage page = numbered_page(100, 100);
  for (const auto& selection : invalid) {
    EXPECT_EQ(crop_page(page, selection).error(), "crop selection was invalid")
        << selection.left << " " << selection.top << " " << selection.right << " "
        << selection.bottom;
  }
}

// The page as shown: its picture turned by its own turn, held as shown.
ScannedPage as_shown(const ScannedPage& page) {
  // Copies every other field, renders the turn into the pixels, takes the swapped size from
  // shown_width and shown_height, and clears quarter_turns.
  ScannedPage shown = page;
  shown.pixels = std::make_shared<const std::vector<std::uint8_t>>(
      turned_pixels(*page.pixels, page.format, page.width, page.height, page.quarter_turns));
  shown.width = shown_width(page);
  shown.height = shown_height(page);
  shown.quarter_turns = 0;
  return shown;
}

TEST(TurnedPixels, EachTurnIsThatManyQuarterRotations) {
  ScannedPage page = numbered_page(12, 7);
  ScannedPage rotated = page;
  for (int turns = 0; turns < 4; ++turns) {
    SCOPED_TRACE(turns);
    page.quarter_turns = static_cast<std::uint8_t>(turns);
    // quarter_turns = t must render the same as t calls to rotate_page, so both turn in the same
    // direction.
    EXPECT_EQ(*as_shown(page).pixels, *rotated.pixels);
    rotated = *rotate_page(rotated);
  }
}

// On a page shown turned, a rotation turns what is shown, and the crop
// frame drawn over the page as shown keeps what it framed.
TEST(PageEdits, OnATurnedPageEditsApplyToThePageAsShown) {
  // On 16 x 32, and on 32 x 16 when turned, every edge lands on a whole pixel (for example 0.125 *
  // 16 = 2 and 0.625 * 32 = 20), so rounding cannot cause a mismatch.
  const toolkit::CropSelection frame{0.25, 0.125, 0.75, 0.625};
  for (std::uint8_t turns = 0; turns < 4; ++turns) {
    SCOPED_TRACE(static_cast<int>(turns));
    ScannedPage page = numbered_page(16, 32);
    page.quarter_turns = turns;
    const ScannedPage shown = as_shown(page);

    auto rotated = rotate_page(page);
    ASSERT_TRUE(rotated.has_value());
    // Rotation keeps the page's turn and rotates the stored pixels, so the shown result matches
    // rotating the shown page.
    EXPECT_EQ(rotated->quarter_turns, turns);
    EXPECT_EQ(*as_shown(*rotated).pixels, *rotate_page(shown)->pixels);

    auto cropped = crop_page(page, frame);
    ASSERT_TRUE(cropped.has_value()) << cropped.error();
    EXPECT_EQ(cropped->quarter_turns, turns);
    auto cropped_as_shown = crop_page(shown, frame);
    ASSERT_TRUE(cropped_as_shown.has_value());
    // The frame is in shown coordinates, so the cropped page's shown width equals the width from
    // cropping the shown page.
    EXPECT_EQ(shown_width(*cropped), cropped_as_shown->width);
    EXPECT_EQ(*as_shown(*cropped).pixels, *cropped_as_shown->pixels);
  }
}

}  // namespace
}  // namespace vantry::scanning
