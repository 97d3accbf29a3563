// The paper of a scanned page turns white before lossy compression; pictures
// and dark or coloured paper stay as scanned.
#include "pdf/paper_white.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace pdf {
namespace {

constexpr std::uint32_t kSide = 120;

// A grey page whose pixel at (x, y) is `level(x, y)`.
PageRecord grey_page(const std::function<int(std::uint32_t, std::uint32_t)>& level) {
  auto pixels = std::make_shared<std::vector<std::uint8_t>>();
  for (std::uint32_t y = 0; y < kSide; ++y)
    for (std::uint32_t x = 0; x < kSide; ++x)
      pixels->push_back(static_cast<std::uint8_t>(level(x, y)));
  return {pixels, kSide, kSide, PixelLayout::kGray};
}

// Grain of -6..6 around `paper`, with a dark line every tenth row.
int text_on_paper(std::uint32_t x, std::uint32_t y, int paper) {
  if (y % 10 == 0 && x > 10 && x < 100) return 20;
  return paper + static_cast<int>((x * 7 + y * 13) % 13) - 6;
}

TEST(PaperWhite, OnlyPagesMostlyOfLightPaperAreWhitened) {
  struct Case {
    const char* page;
    std::function<int(std::uint32_t, std::uint32_t)> level;
    bool whitened;
  };
  const Case cases[] = {
      {"white paper with text", [](auto x, auto y) { return text_on_paper(x, y, 245); }, true},
      {"recycled grey paper with text", [](auto x, auto y) { return text_on_paper(x, y, 205); },
       true},
      {"dark paper", [](auto x, auto y) { return text_on_paper(x, y, 120); }, false},
      {"a photograph's smooth shading", [](auto x, auto y) { return (x + y) * 255 / (2 * kSide); },
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.page);
    const auto curve = paper_white_curve(grey_page(c.level), ImageKind::kGray);
    EXPECT_EQ(curve.has_value(), c.whitened);
  }
}

TEST(PaperWhite, TheGrainBecomesWhiteAndInkKeepsItsContrast) {
  const auto curve = paper_white_curve(
      grey_page([](auto x, auto y) { return text_on_paper(x, y, 205); }), ImageKind::kGray);
  ASSERT_TRUE(curve.has_value());
  for (int level = 199; level <= 211; ++level) EXPECT_EQ((*curve)[level], 255) << level;
  EXPECT_EQ((*curve)[0], 0);
  EXPECT_LT((*curve)[20], 40);
  // Tones between ink and paper keep their order.
  for (int level = 1; level < 256; ++level) EXPECT_GE((*curve)[level], (*curve)[level - 1]);
}

TEST(PaperWhite, BlackAndWhitePagesAreLeftToTheirLosslessEncoding) {
  const auto page = grey_page([](auto x, auto y) { return text_on_paper(x, y, 245); });
  EXPECT_FALSE(paper_white_curve(page, ImageKind::kBilevel).has_value());
}

}  // namespace
}  // namespace pdf
