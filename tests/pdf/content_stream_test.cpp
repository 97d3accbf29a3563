/*
 * Tests pdf::page_content, which writes the content stream of one page. The stream draws the image
 * /Im<index> scaled to the page's size in points, and may add an invisible text layer in render
 * mode 3 with hex UTF-16 strings. Only size, text and density are set on the records, because the
 * pixels are not read.
 */
#include "pdf/content_stream.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <string>

namespace {

// The content stream never looks at the pixels.
pdf::PageRecord sized(std::uint32_t width, std::uint32_t height,
                      std::optional<std::string> text = std::nullopt, double dpi = 72) {
  pdf::PageRecord record;
  record.width = width;
  record.height = height;
  record.text = std::move(text);
  record.dpi = dpi;
  return record;
}

struct PlacementCase {
  const char* name;
  std::uint32_t width;
  std::uint32_t height;
  double dpi;
  const char* line;
};

class PlacementLine : public testing::TestWithParam<PlacementCase> {};

TEST_P(PlacementLine, TheImageFillsAPageOfItsTrueSize) {
  const PlacementCase& c = GetParam();
  EXPECT_EQ(pdf::page_content(sized(c.width, c.height, std::nullopt, c.dpi), 0), c.line);
}

// Points are pixels times 72 over the density: 2480 × 72 / 300 = 595.2. A density that is zero,
// negative, NaN or 1e9 counts as 300. At 72 dpi, 20000 × 10000 becomes 14400 × 7200, keeping the
// 2:1 ratio. The 4e9 × 1 line becomes 14400 × 3, so a side is raised to at least 3 points after
// that scaling.
INSTANTIATE_TEST_SUITE_P(
    Sizes, PlacementLine,
    testing::Values(
        PlacementCase{"A4 at 300 dpi", 2480, 3508, 300, "q 595.2 0 0 841.92 0 0 cm /Im0 Do Q\n"},
        PlacementCase{"Letter at 300 dpi", 2550, 3300, 300, "q 612 0 0 792 0 0 cm /Im0 Do Q\n"},
        PlacementCase{"A4 at 600 dpi", 4960, 7016, 600, "q 595.2 0 0 841.92 0 0 cm /Im0 Do Q\n"},
        PlacementCase{"receipt at 200 dpi", 640, 1800, 200, "q 230.4 0 0 648 0 0 cm /Im0 Do Q\n"},
        PlacementCase{"fractional density", 300, 300, 299.5,
                      "q 72.12020033388981 0 0 72.12020033388981 0 0 cm /Im0 Do Q\n"},
        // No density, or one no scan has, counts as 300 dpi.
        PlacementCase{"no density", 2480, 3508, 0, "q 595.2 0 0 841.92 0 0 cm /Im0 Do Q\n"},
        PlacementCase{"negative density", 2480, 3508, -300,
                      "q 595.2 0 0 841.92 0 0 cm /Im0 Do Q\n"},
        PlacementCase{"absurd density", 2480, 3508, 1e9, "q 595.2 0 0 841.92 0 0 cm /Im0 Do Q\n"},
        PlacementCase{"not a number", 2480, 3508, std::nan(""),
                      "q 595.2 0 0 841.92 0 0 cm /Im0 Do Q\n"},
        // Readers take pages of 3 to 14400 points a side.
        PlacementCase{"one pixel", 1, 1, 300, "q 3 0 0 3 0 0 cm /Im0 Do Q\n"},
        PlacementCase{"20,000 pixels at 72 dpi", 20000, 10000, 72,
                      "q 14400 0 0 7200 0 0 cm /Im0 Do Q\n"},
        PlacementCase{"20,000 pixels at 300 dpi", 20000, 20000, 300,
                      "q 4800 0 0 4800 0 0 cm /Im0 Do Q\n"},
        PlacementCase{"a line of pixels", 4000000000u, 1, 300, "q 14400 0 0 3 0 0 cm /Im0 Do Q\n"}),
    [](const testing::TestParamInfo<PlacementCase>& info) {
      // Replaces every character that is not a letter or digit with '_', because gtest parameter
      // names may hold only letters, digits and underscores.
      std::string name = info.param.name;
      for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
      return name;
    });

TEST(PageContent, NamesTheImageByInputPosition) {
  EXPECT_EQ(pdf::page_content(sized(595, 842), 7), "q 595 0 0 842 0 0 cm /Im7 Do Q\n");
}

TEST(PageContent, BlankTextGivesNoTextLayer) {
  const std::string image_only = "q 595 0 0 842 0 0 cm /Im0 Do Q\n";
  // Text that is only white space, no-break space included, adds no BT block at all.
  for (const char* text : {"", "   ", " \n\t\u00A0"}) {
    EXPECT_EQ(pdf::page_content(sized(595, 842, text), 0), image_only) << '"' << text << '"';
  }
}

TEST(PageContent, PlainTextRunsLineByLineFromTheTopOfTheMargin) {
  // Leading and trailing spaces are kept. Parentheses and the backslash need no escaping in hex
  // form (0028, 0029, 005C). CRLF and a lone CR both end a line. The empty line becomes a bare T*.
  // The final line feed adds no line. The first baseline is 842 − 18 − 0.8 × 10 = 816.
  const std::string content =
      pdf::page_content(sized(595, 842, "  a(b)c\\d\r\n\nsecond \u201Cline\u201D \rthird\n"), 0);
  EXPECT_EQ(content,
            "q 595 0 0 842 0 0 cm /Im0 Do Q\n"
            "BT /F1 10 Tf 3 Tr 10 TL 18 816 Td\n"
            "<0020002000610028006200290063005C0064> Tj\n"
            "T*\n"
            "T* <007300650063006F006E00640020201C006C0069006E0065201D0020> Tj\n"
            "T* <00740068006900720064> Tj\n"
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
  // 806 = 842 − 2 × 18 points of height, and 806 / 200 = 4.03 points per line, giving a baseline
  // of 824 − 0.8 × 4.03 = 820.776. For the long line, 559 = 595 − 36 points of width: 559 / (300 ×
  // 0.5) = 3.7266, kept as 3.726, and the baseline is 824 − 2.9808 ≈ 821.019.
  const FontSizeCase cases[] = {
      // 806 points hold 200 lines of 4.03 points.
      {"many lines", many_lines, "BT /F1 4.03 Tf 3 Tr 4.03 TL 18 820.776 Td\n"},
      // 300 characters of half an em fit 559 points at 3.726 points (rounded down).
      {"one long line", std::string(300, 'W'), "BT /F1 3.726 Tf 3 Tr 3.726 TL 18 821.019 Td\n"},
  };
  for (const FontSizeCase& c : cases) {
    const std::string content = pdf::page_content(sized(595, 842, c.text), 0);
    EXPECT_NE(content.find(c.start), std::string::npos) << c.name << ": " << content.substr(0, 120);
  }
}

TEST(PageContent, PlainTextOnASmallPageKeepsAMarginOfATwentiethOfThePage) {
  // A receipt 2 x 6 inches: a margin of 7.2 points, lines 129.6 points wide.
  const std::string content = pdf::page_content(sized(144, 432, "Total"), 0);
  // 144 / 20 = 7.2 points of margin, and 144 − 2 × 7.2 = 129.6 points of line width. The first
  // baseline is 432 − 7.2 − 0.8 × 10 = 416.8.
  EXPECT_NE(content.find("BT /F1 10 Tf 3 Tr 10 TL 7.2 416.8 Td\n"), std::string::npos) << content;
}

}  // namespace
