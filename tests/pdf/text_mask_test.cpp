// A grey text page splits into a sharp text stencil and a smaller
// background: glyphs and rules go to the stencil, pictures and filled areas
// stay in the background with everything inside them.
#include "pdf/text_mask.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include "pdf/mask_background.h"

namespace pdf {
namespace {

constexpr int kPaper = 235;
constexpr int kInk = 25;

using Level = std::function<int(std::uint32_t x, std::uint32_t y)>;

// A page of paper with a little grain, and `mark` wherever it gives a level.
PageRecord page_of(std::uint32_t width, std::uint32_t height, const Level& mark) {
  auto pixels = std::make_shared<std::vector<std::uint8_t>>();
  for (std::uint32_t y = 0; y < height; ++y) {
    for (std::uint32_t x = 0; x < width; ++x) {
      const int level = mark(x, y);
      pixels->push_back(
          static_cast<std::uint8_t>(level >= 0 ? level : kPaper + int((x * 7 + y * 13) % 7) - 3));
    }
  }
  PageRecord page;
  page.pixels = std::move(pixels);
  page.width = width;
  page.height = height;
  page.layout = PixelLayout::kGray;
  return page;
}

bool inside(std::uint32_t x, std::uint32_t y, std::uint32_t left, std::uint32_t top,
            std::uint32_t width, std::uint32_t height) {
  return x >= left && x < left + width && y >= top && y < top + height;
}

// A glyph-sized "O": a ring 30 pixels across with strokes of 6, their
// outer pixel anti-aliased half-way to the paper.
int ring(std::uint32_t x, std::uint32_t y, std::uint32_t cx, std::uint32_t cy) {
  const double dx = double(x) - cx, dy = double(y) - cy;
  const double r = std::sqrt(dx * dx + dy * dy);
  if (r >= 9 && r < 14) return kInk;
  if (r >= 14 && r < 15) return (kInk + kPaper) / 2 + 30;  // the lighter half of an edge
  return -1;
}

ToneCurve curve_of(const PageRecord& page) {
  const auto curve = paper_white_curve(page, ImageKind::kGray);
  EXPECT_TRUE(curve.has_value());
  return curve.value_or(ToneCurve{});
}

bool in_mask(const TextMask& mask, std::uint32_t x, std::uint32_t y) {
  return mask.pixels[std::size_t{y} * mask.width + x] == 0;
}

TEST(TextMask, GlyphsAndRulesGoToTheMaskPicturesDoNot) {
  // 300 dpi: anything over 120 pixels both ways with a solid square of 24
  // pixels is no glyph.
  const PageRecord page = page_of(600, 400, [](std::uint32_t x, std::uint32_t y) {
    if (const int level = ring(x, y, 40, 40); level >= 0) return level;
    // A form's table: large, but of thin lines.
    if (inside(x, y, 400, 20, 190, 200) && ((x - 400) % 40 < 2 || (y - 20) % 40 < 2)) return kInk;
    if (inside(x, y, 10, 380, 380, 3)) return kInk;  // a table's rule, 3 pixels thick
    // A dark photograph with a light patch holding a dark speck.
    if (inside(x, y, 210, 210, 40, 40)) return inside(x, y, 228, 228, 4, 4) ? 10 : kPaper;
    if (inside(x, y, 150, 150, 160, 160)) return 40;
    return -1;
  });
  const auto mask = find_text_mask(page, curve_of(page));
  ASSERT_TRUE(mask.has_value());
  struct Case {
    const char* where;
    std::uint32_t x, y;
    bool text;
  };
  const Case cases[] = {
      {"the ring's stroke", 40 + 11, 40, true},
      {"the ring's hole", 40, 40, false},
      {"the ring's anti-aliased rim", 40 + 14, 40, false},
      {"the paper", 100, 100, false},
      {"the rule", 200, 381, true},
      {"the table", 400, 100, true},
      {"the photograph", 160, 160, false},
      {"the speck inside the photograph", 229, 229, false},
  };
  for (const Case& c : cases) EXPECT_EQ(in_mask(*mask, c.x, c.y), c.text) << c.where;
  EXPECT_LT(mask->ink, 40);  // the ink's level, not the rim's
}

TEST(TextMask, AnEdgeDarkerThanHalfWayBelongsToTheGlyph) {
  const PageRecord page = page_of(60, 60, [](std::uint32_t x, std::uint32_t y) {
    if (!inside(x, y, 20, 10, 20, 40)) return -1;
    if (x == 20) return 80;   // closer to the ink: part of the stroke
    if (x == 39) return 190;  // closer to the paper: left to the background
    return kInk;
  });
  const auto mask = find_text_mask(page, curve_of(page));
  ASSERT_TRUE(mask.has_value());
  EXPECT_TRUE(in_mask(*mask, 20, 30));
  EXPECT_TRUE(in_mask(*mask, 30, 30));
  EXPECT_FALSE(in_mask(*mask, 39, 30));
  EXPECT_EQ(mask->count, 19u * 40u);
}

TEST(TextMask, PagesWithoutTextHaveNoMask) {
  const PageRecord blank = page_of(60, 60, [](auto, auto) { return -1; });
  EXPECT_FALSE(find_text_mask(blank, curve_of(blank)).has_value());
  const PageRecord only_picture = page_of(300, 300, [](std::uint32_t x, std::uint32_t y) {
    return inside(x, y, 50, 50, 150, 150) ? 30 : -1;
  });
  EXPECT_FALSE(find_text_mask(only_picture, curve_of(only_picture)).has_value());
  // A dithered picture: dark dots everywhere, too many to be letters.
  const PageRecord dithered = page_of(1200, 1200, [](std::uint32_t x, std::uint32_t y) {
    return y > 20 && (x + y) % 2 == 0 ? kInk : -1;
  });
  EXPECT_FALSE(find_text_mask(dithered, curve_of(dithered)).has_value());
}

TEST(MaskBackground, EachBlockIsTheMeanOfItsPixelsOutsideTheText) {
  // 7 x 4 pixels: blocks of 3, the last column and row of blocks cut short.
  const PageRecord page = page_of(7, 4, [](std::uint32_t x, std::uint32_t y) {
    return x < 3 && y < 3 ? (x == 0 ? 0 : 120) : 200;
  });
  ToneCurve identity{};
  for (int i = 0; i < 256; ++i) identity[i] = static_cast<std::uint8_t>(i);
  TextMask mask{7, 4, std::vector<std::uint8_t>(28, 255), 0, 0};
  for (std::uint32_t y = 0; y < 3; ++y) mask.pixels[y * 7] = 0;  // column 0 is text
  for (std::uint32_t y = 0; y < 4; ++y)
    for (std::uint32_t x = 3; x < 6; ++x) mask.pixels[y * 7 + x] = 0;  // a block all text
  const PageRecord background = mask_background(page, identity, mask);
  ASSERT_EQ(background.width, 3u);
  ASSERT_EQ(background.height, 2u);
  EXPECT_EQ(background.layout, PixelLayout::kGray);
  const std::vector<std::uint8_t> expected = {120, 255, 200, 200, 255, 200};
  EXPECT_EQ(*background.pixels, expected);
}

}  // namespace
}  // namespace pdf
