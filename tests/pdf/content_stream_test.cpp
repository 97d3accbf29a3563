#include "pdf/content_stream.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The content stream never looks at the pixels.
pdf::PageRecord sized(std::uint32_t width, std::uint32_t height,
                      std::optional<std::string> text = std::nullopt) {
  pdf::PageRecord record;
  record.width = width;
  record.height = height;
  record.text = std::move(text);
  return record;
}

struct PlacementCase {
  std::uint32_t width;
  std::uint32_t height;
  const char* line;
};

class PlacementLine : public testing::TestWithParam<PlacementCase> {};

TEST_P(PlacementLine, FitsAndCentresTheImageInsideTheMargin) {
  EXPECT_EQ(pdf::page_content(sized(GetParam().width, GetParam().height), 0), GetParam().line);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, PlacementLine,
    testing::Values(
        PlacementCase{2480, 3508,
                      "q 559 0 0 790.7145161290323 18 25.642741935483855 cm /Im0 Do Q\n"},
        PlacementCase{2550, 3300,
                      "q 559 0 0 723.4117647058823 18 59.29411764705884 cm /Im0 Do Q\n"},
        PlacementCase{100, 50, "q 559 0 0 279.5 18 281.25 cm /Im0 Do Q\n"},
        // Taller than the box: the height fills it and the width is centred.
        PlacementCase{1000, 2000, "q 403 0 0 806 96 18 cm /Im0 Do Q\n"},
        // Extreme shapes stay in positional notation.
        PlacementCase{4000000000u, 1,
                      "q 559 0 0 0.00000013975 18 420.999999930125 cm /Im0 Do Q\n"}));

TEST(PageContent, NamesTheImageByInputPosition) {
  EXPECT_EQ(pdf::page_content(sized(100, 50), 7), "q 559 0 0 279.5 18 281.25 cm /Im7 Do Q\n");
}

TEST(PageContent, BlankTextGivesNoTextLayer) {
  const std::string image_only = "q 559 0 0 279.5 18 281.25 cm /Im0 Do Q\n";
  for (const char* text : {"", "   ", " \n\t\u00A0"}) {
    EXPECT_EQ(pdf::page_content(sized(100, 50, text), 0), image_only) << '"' << text << '"';
  }
}

TEST(PageContent, PlainTextRunsLineByLineFromTheTopOfTheMargin) {
  const std::string content =
      pdf::page_content(sized(100, 50, "  a(b)c\\d\r\n\nsecond \u201Cline\u201D \rthird\n"), 0);
  EXPECT_EQ(content,
            "q 559 0 0 279.5 18 281.25 cm /Im0 Do Q\n"
            "BT /F1 10 Tf 3 Tr 10 TL 18 816.82 Td\n"
            "(  a\\(b\\)c\\\\d) Tj\n"
            "T*\n"
            "T* (second \x93line\x94 ) Tj\n"
            "T* (third) Tj\n"
            "ET\n");
}

struct FontSizeCase {
  const char* name;
  std::string text;
  const char* start;  // font size, leading and first baseline
};

TEST(PageContent, PlainTextGetsSmallEnoughToStayOnThePage) {
  std::string many_lines;
  for (int i = 0; i < 200; ++i) many_lines += "line\n";
  const FontSizeCase cases[] = {
      // 806 points hold 200 lines of 4.03 points.
      {"many lines", many_lines, "BT /F1 4.03 Tf 3 Tr 4.03 TL 18 821.106 Td\n"},
      // 300 W of 0.944 em fit 559 points at 1.973 points (rounded down).
      {"one long line", std::string(300, 'W'), "BT /F1 1.973 Tf 3 Tr 1.973 TL 18 822.583 Td\n"},
  };
  for (const FontSizeCase& c : cases) {
    const std::string content = pdf::page_content(sized(100, 50, c.text), 0);
    EXPECT_NE(content.find(c.start), std::string::npos) << c.name << ": " << content.substr(0, 120);
  }
}

}  // namespace
