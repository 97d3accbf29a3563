// A grey or colour text page on light paper at Small or Standard takes two
// images: a background a third of its size and a full-size text stencil
// drawn over it in the ink's level or colour. Other pages, and every page at
// Best quality, keep one.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "page_fixtures.h"
#include "pdf/writer.h"
#include "pdf_file.h"

namespace {

using pdf_test::PdfFile;

// Grainy paper with dark text-like strokes: short bars on evenly spaced
// lines.
pdf::PageRecord text_page(std::uint32_t width, std::uint32_t height) {
  auto pixels = std::make_shared<std::vector<std::uint8_t>>();
  for (std::uint32_t y = 0; y < height; ++y) {
    for (std::uint32_t x = 0; x < width; ++x) {
      const bool stroke = y % 30 >= 10 && y % 30 < 22 && x % 12 < 3 && x > 10 && x + 10 < width;
      pixels->push_back(static_cast<std::uint8_t>(stroke ? 30 : 232 + (x * 7 + y * 3) % 9 - 4));
    }
  }
  pdf::PageRecord page;
  page.pixels = std::move(pixels);
  page.width = width;
  page.height = height;
  page.layout = pdf::PixelLayout::kGray;
  page.text = "Total";
  return page;
}

// The same strokes on grainy paper in colour, black, with short red strokes
// between the last lines when `red_band`.
pdf::PageRecord colour_text_page(std::uint32_t width, std::uint32_t height, bool red_band) {
  const pdf::PageRecord grey = text_page(width, height);
  auto pixels = std::make_shared<std::vector<std::uint8_t>>();
  for (std::uint32_t y = 0; y < height; ++y) {
    for (std::uint32_t x = 0; x < width; ++x) {
      const std::uint8_t v = (*grey.pixels)[std::size_t{y} * width + x];
      const bool red = red_band && y + 40 >= height && y % 30 >= 23 && y % 30 < 29 && x % 12 < 3 &&
                       x > 10 && x + 10 < width;
      if (red) {
        pixels->insert(pixels->end(), {200, 30, 30});
      } else {
        pixels->insert(pixels->end(), {v, v, v});
      }
    }
  }
  pdf::PageRecord page = grey;
  page.pixels = std::move(pixels);
  page.layout = pdf::PixelLayout::kRgb;
  return page;
}

TEST(MixedLayers, AColourTextPageIsAStencilInItsInkOverAColourBackground) {
  for (const pdf::Quality quality : {pdf::Quality::kSmall, pdf::Quality::kStandard}) {
    const pdf::BuildOptions options{.threads = 1, .quality = quality, .info = {}};
    const PdfFile black(
        pdf::build_document(std::vector{colour_text_page(301, 240, false)}, options));
    const PdfFile both(pdf::build_document(std::vector{colour_text_page(301, 240, true)}, options));
    EXPECT_NE(both.body(3).find("/Width 101 /Height 80 /ColorSpace /DeviceRGB /BitsPerComponent 8"
                                " /Filter /DCTDecode"),
              std::string::npos)
        << both.body(3).substr(0, 200);
    EXPECT_NE(both.body(4).find("/Width 301 /Height 240 /ImageMask true"), std::string::npos);
    // The ink is the black strokes' colour (30 is 34 of 255 through the
    // paper curve); the red ones are another colour and stay in the
    // background, so the stencil is that of the black strokes alone.
    const std::string size = "72.24 0 0 57.6 0 0 cm";
    EXPECT_TRUE(both.stream_data(5).starts_with(
        "q " + size + " /Im0 Do Q\nq 0.133 0.133 0.133 rg " + size + " /Mk0 Do Q\n"))
        << both.stream_data(5).substr(0, 120);
    EXPECT_EQ(both.stream_data(4), black.stream_data(4));
    EXPECT_NE(both.stream_data(3), black.stream_data(3));
  }
}

TEST(MixedLayers, AGreyTextPageIsAStencilOverASmallerBackground) {
  const std::vector pages = {text_page(301, 200), pdf_test::make_page(40, 30)};
  for (const pdf::Quality quality : {pdf::Quality::kSmall, pdf::Quality::kStandard}) {
    const PdfFile file(pdf::build_document(pages, {.quality = quality, .info = {}}));
    // Background, stencil, content, page; then the colour page's three.
    EXPECT_EQ(file.body(2), "<< /Type /Pages /Count 2 /Kids [6 0 R 9 0 R] >>");
    EXPECT_NE(file.body(3).find("/Width 101 /Height 67 /ColorSpace /DeviceGray /BitsPerComponent 8"
                                " /Filter /DCTDecode"),
              std::string::npos)
        << file.body(3).substr(0, 200);
    EXPECT_NE(file.body(4).find("/Width 301 /Height 200 /ImageMask true /BitsPerComponent 1"
                                " /Filter /CCITTFaxDecode /DecodeParms << /K -1 /Columns 301"
                                " /Rows 200 >>"),
              std::string::npos)
        << file.body(4).substr(0, 200);
    EXPECT_EQ(file.body(4).find("/ColorSpace"), std::string::npos);
    // The background first, then the stencil in the ink's level (30 is 34
    // of 255 through the paper curve), both over the whole page, then the text.
    const std::string content = file.stream_data(5);
    const std::string size = "72.24 0 0 48 0 0 cm";
    EXPECT_TRUE(content.starts_with("q " + size + " /Im0 Do Q\nq 0.133 g " + size + " /Mk0 Do Q\n"))
        << content.substr(0, 120);
    EXPECT_NE(content.find("Tr"), std::string::npos);
    EXPECT_NE(file.body(6).find("/XObject << /Im0 3 0 R /Mk0 4 0 R >> >> /Contents 5 0 R"),
              std::string::npos)
        << file.body(6);
    EXPECT_NE(file.body(9).find("/XObject << /Im1 7 0 R >> >> /Contents 8 0 R"), std::string::npos)
        << file.body(9);
  }
}

TEST(MixedLayers, BestQualityAndPagesWithoutTextKeepOneImage) {
  struct Case {
    const char* name;
    pdf::PageRecord page;
    pdf::Quality quality;
  };
  auto blank = text_page(90, 60);
  auto pixels = *blank.pixels;
  for (auto& v : pixels) v = static_cast<std::uint8_t>(v < 128 ? 232 : v);
  blank.pixels = std::make_shared<const std::vector<std::uint8_t>>(pixels);
  const Case cases[] = {
      {"text at Best quality", text_page(90, 60), pdf::Quality::kLossless},
      {"colour text at Best quality", colour_text_page(90, 60, false), pdf::Quality::kLossless},
      {"paper without text", blank, pdf::Quality::kStandard},
      {"black and white text", pdf_test::make_gray_page(90, 60, true), pdf::Quality::kStandard},
  };
  for (const Case& c : cases) {
    const PdfFile file(
        pdf::build_document(std::vector{c.page}, {.quality = c.quality, .info = {}}));
    EXPECT_EQ(file.body(2), "<< /Type /Pages /Count 1 /Kids [5 0 R] >>") << c.name;
    EXPECT_EQ(file.body(3).find("/ImageMask"), std::string::npos) << c.name;
    EXPECT_EQ(file.body(5).find("/Mk0"), std::string::npos) << c.name;
  }
}

// Pages with a side shorter than a block of the background, or not a
// multiple of three, still give a stencil of the page's size over a
// background of a third of it, rounded up.
TEST(MixedLayers, SmallPagesKeepTheirSize) {
  for (const auto& [width, height] : {std::pair{2u, 5u}, {31u, 3u}, {4u, 64u}, {7u, 7u}}) {
    auto pixels = std::make_shared<std::vector<std::uint8_t>>();
    for (std::uint32_t y = 0; y < height; ++y)
      for (std::uint32_t x = 0; x < width; ++x)
        pixels->push_back(static_cast<std::uint8_t>(x == 0 ? 20 : 230 + (x + y) % 3));
    pdf::PageRecord page;
    page.pixels = std::move(pixels);
    page.width = width;
    page.height = height;
    page.layout = pdf::PixelLayout::kGray;
    const PdfFile file(
        pdf::build_document(std::vector{page}, {.quality = pdf::Quality::kSmall, .info = {}}));
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    EXPECT_NE(file.body(3).find("/Width " + std::to_string((width + 2) / 3) + " /Height " +
                                std::to_string((height + 2) / 3)),
              std::string::npos)
        << size;
    EXPECT_NE(file.body(4).find("/Width " + std::to_string(width) + " /Height " +
                                std::to_string(height) + " /ImageMask true"),
              std::string::npos)
        << size;
  }
}

}  // namespace
