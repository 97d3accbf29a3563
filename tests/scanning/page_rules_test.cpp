// The page-list rules: putting back sides in place and telling a blank page
// from one with a little on it.
#include <cstdint>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "scanning/blank_page.h"
#include "scanning/page_order.h"

namespace vantry::scanning {
namespace {

TEST(BackSides, FrontsThenTurnedBacksBecomeOneSheetAfterAnother) {
  struct Case {
    std::size_t count;
    std::optional<std::vector<std::size_t>> order;
  };
  const Case cases[] = {
      {0, std::nullopt},
      {1, std::nullopt},
      {3, std::nullopt},
      {2, std::vector<std::size_t>{0, 1}},
      // Scanned: fronts 1, 3, 5, then the turned stack's backs 6, 4, 2.
      {6, std::vector<std::size_t>{0, 5, 1, 4, 2, 3}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.count);
    EXPECT_EQ(back_sides_order(c.count), c.order);
  }
  // The example read as page numbers: 1,3,5,6,4,2 in that order.
  const std::vector<int> scanned{1, 3, 5, 6, 4, 2};
  const auto order = back_sides_order(6);
  std::vector<int> result;
  for (auto index : *order) result.push_back(scanned[index]);
  EXPECT_EQ(result, (std::vector<int>{1, 2, 3, 4, 5, 6}));
}

TEST(BlankPages, RemovingKeepsTheOthersInOrder) {
  std::vector<ScannedPage> pages(4);
  for (std::size_t i = 0; i < pages.size(); ++i) pages[i].id = i + 1;
  pages[1].looks_blank = true;
  pages[3].looks_blank = true;
  const auto kept = without_blank_pages(pages);
  ASSERT_EQ(kept.size(), 2u);
  EXPECT_EQ(kept[0].id, 1u);
  EXPECT_EQ(kept[1].id, 3u);
}

// An A4 page at 150 dpi, prepared (grey), with paper of the given level and
// noise of the given spread.
imaging::GrayImage paper(std::uint8_t level, int noise, std::uint32_t seed = 1) {
  imaging::GrayImage page{1240, 1754, {}};
  page.pixels.resize(std::size_t{page.width} * page.height);
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> spread(-noise, noise);
  for (auto& pixel : page.pixels) {
    pixel = static_cast<std::uint8_t>(std::clamp(level + (noise ? spread(random) : 0), 0, 255));
  }
  return page;
}

// Letters drawn as boxes with strokes: `letters` of them on one line.
void draw_line(imaging::GrayImage& page, std::uint32_t top, int letters, std::uint8_t ink) {
  for (int letter = 0; letter < letters; ++letter) {
    const std::uint32_t left = 150 + static_cast<std::uint32_t>(letter) * 16;
    for (std::uint32_t y = top; y < top + 18; ++y) {
      for (std::uint32_t x = left; x < left + 10; ++x) {
        // A stroke pattern: the letter's edges and a middle bar.
        const bool stroke = x < left + 2 || x >= left + 8 || (y >= top + 8 && y < top + 10);
        if (stroke) page.pixels[std::size_t{y} * page.width + x] = ink;
      }
    }
  }
}

TEST(BlankPages, OnlyPagesWithAlmostNoInkLookBlank) {
  struct Case {
    const char* name;
    imaging::GrayImage page;
    bool blank;
  };
  auto white = paper(250, 0);
  auto recycled = paper(190, 25);
  auto bleed = paper(245, 3);
  for (std::uint32_t line = 0; line < 30; ++line) draw_line(bleed, 200 + line * 40, 60, 205);
  auto short_line = paper(248, 3);
  draw_line(short_line, 300, 10, 30);
  auto recycled_line = paper(190, 25, 7);
  draw_line(recycled_line, 900, 10, 40);
  auto edge_shadow = paper(250, 0);
  for (std::uint32_t y = 0; y < edge_shadow.height; ++y) {
    for (std::uint32_t x = 0; x < 20; ++x) edge_shadow.pixels[std::size_t{y} * 1240 + x] = 10;
  }
  auto specks = paper(250, 0);
  for (std::uint32_t i = 0; i < 20; ++i) specks.pixels[std::size_t{300 + i * 50} * 1240 + 400] = 0;
  std::vector<Case> cases;
  cases.push_back({"white paper", std::move(white), true});
  cases.push_back({"recycled grey paper", std::move(recycled), true});
  cases.push_back({"bleed-through from the back", std::move(bleed), true});
  cases.push_back({"a shadow along the scanner's edge", std::move(edge_shadow), true});
  cases.push_back({"specks of dust", std::move(specks), true});
  cases.push_back({"one short line", std::move(short_line), false});
  cases.push_back({"one short line on recycled paper", std::move(recycled_line), false});
  cases.push_back({"an empty picture", imaging::GrayImage{}, false});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(looks_blank(c.page), c.blank);
  }
}

}  // namespace
}  // namespace vantry::scanning
