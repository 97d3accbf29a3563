#include "pdf/content_stream.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct PlacementCase {
  std::uint32_t width;
  std::uint32_t height;
  const char* line;
};

class PlacementLine : public testing::TestWithParam<PlacementCase> {};

TEST_P(PlacementLine, FitsAndCentresTheImageInsideTheMargin) {
  EXPECT_EQ(pdf::page_content(GetParam().width, GetParam().height, 0, std::nullopt),
            GetParam().line);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, PlacementLine,
    testing::Values(
        PlacementCase{2480, 3508, "q 559 0 0 790.7145161290323 18 25.642741935483855 cm /Im0 Do Q\n"},
        PlacementCase{2550, 3300, "q 559 0 0 723.4117647058823 18 59.29411764705884 cm /Im0 Do Q\n"},
        PlacementCase{100, 50, "q 559 0 0 279.5 18 281.25 cm /Im0 Do Q\n"},
        // Taller than the box: the height fills it and the width is centred.
        PlacementCase{1000, 2000, "q 403 0 0 806 96 18 cm /Im0 Do Q\n"},
        // Extreme shapes stay in positional notation.
        PlacementCase{4000000000u, 1,
                      "q 559 0 0 0.00000013975 18 420.999999930125 cm /Im0 Do Q\n"}));

TEST(PageContent, NamesTheImageByInputPosition) {
  EXPECT_EQ(pdf::page_content(100, 50, 7, std::nullopt), "q 559 0 0 279.5 18 281.25 cm /Im7 Do Q\n");
}

TEST(PageContent, BlankTextGivesNoTextLayer) {
  const std::string image_only = "q 559 0 0 279.5 18 281.25 cm /Im0 Do Q\n";
  for (const char* text : {"", "   ", " \n\t\u00A0"}) {
    EXPECT_EQ(pdf::page_content(100, 50, 0, std::string(text)), image_only) << '"' << text << '"';
  }
}

TEST(PageContent, TextLayerIsInvisibleAndKeepsTheWholeText) {
  const std::string content = pdf::page_content(100, 50, 0, std::string("  a(b)c\\d\nsecond \u201Cline\u201D "));
  EXPECT_EQ(content,
            "q 559 0 0 279.5 18 281.25 cm /Im0 Do Q\n"
            "BT /F1 10 Tf 3 Tr 18 18 Td (  a\\(b\\)c\\\\d\\nsecond \x93line\x94 ) Tj ET\n");
}

}  // namespace
