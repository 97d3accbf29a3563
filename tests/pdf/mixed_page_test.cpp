// A grey text page on Small and Standard is written as a sharp text stencil
// over a background at a third of the resolution. Rendered back by poppler
// it must look like the scan, keep its words searchable, and pass qpdf.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "imaging/luma.h"
#include "pdf/writer.h"
#include "rendered_page.h"
#include "run_program.h"

namespace {

using pdf_test::run_program;

std::vector<std::string> page_lines() {
  return {"Invoice 2291 for the northern warehouse",
          "Deliveries rose by twelve percent this quarter.",
          "Every scanned page is filed under its customer.",
          "The quick brown fox jumps over the lazy dog."};
}

// A scan of the rendered page: dark grey ink on slightly grainy white
// paper, and a photograph (a dark shaded block) beside the text.
std::vector<std::uint8_t> scanned(const imaging::GrayImage& page) {
  std::vector<std::uint8_t> out(page.pixels.size());
  std::uint32_t seed = 11;
  for (std::size_t i = 0; i < out.size(); ++i) {
    seed = seed * 1664525u + 1013904223u;
    const int grain = static_cast<int>(seed >> 29) - 4;  // -4 .. 3
    const std::uint32_t x = i % page.width, y = static_cast<std::uint32_t>(i / page.width);
    int level = 20 + page.pixels[i] * 230 / 255 + grain;
    if (x >= 1400 && x < 2000 && y >= 1600 && y < 2200) level = 20 + (x - 1400 + y - 1600) / 8;
    out[i] = static_cast<std::uint8_t>(std::clamp(level, 0, 255));
  }
  return out;
}

std::vector<std::uint8_t> read_pgm(const std::string& path, std::uint32_t& width,
                                   std::uint32_t& height) {
  std::ifstream in(path, std::ios::binary);
  std::string magic;
  int maxval = 0;
  in >> magic >> width >> height >> maxval;
  in.get();
  if (magic != "P5" || maxval != 255) return {};
  return {std::istreambuf_iterator<char>(in), {}};
}

// Mean absolute difference over the pixels where `from` is not paper, and
// over the whole page.
struct Difference {
  double marks = 0;
  double page = 0;
};

Difference difference(const std::vector<std::uint8_t>& from, const std::vector<std::uint8_t>& to) {
  double marks = 0, page = 0;
  std::size_t mark_count = 0;
  for (std::size_t i = 0; i < from.size(); ++i) {
    const int d = std::abs(int(from[i]) - int(to[i]));
    page += d;
    if (from[i] < 200) {
      marks += d;
      ++mark_count;
    }
  }
  return {marks / std::max<std::size_t>(mark_count, 1), page / from.size()};
}

TEST(MixedPage, RendersCloseToTheScanWithItsWordsSearchable) {
  const pdf_test::TemporaryDirectory dir;
  const auto rendered = ocr::testing::render_text_page(page_lines(), dir.path());
  ASSERT_TRUE(rendered.has_value());
  const auto grey = imaging::to_luma(*rendered);
  ASSERT_TRUE(grey.has_value());
  const std::vector<std::uint8_t> source = scanned(*grey);
  pdf::PageRecord page;
  page.pixels = std::make_shared<const std::vector<std::uint8_t>>(source);
  page.width = grey->width;
  page.height = grey->height;
  page.layout = pdf::PixelLayout::kGray;
  std::string text;
  for (const std::string& line : page_lines()) text += line + "\n";
  page.text = text;

  for (const pdf::Quality quality : {pdf::Quality::kSmall, pdf::Quality::kStandard}) {
    SCOPED_TRACE(quality == pdf::Quality::kSmall ? "Small" : "Standard");
    const auto bytes = pdf::build_document(std::vector{page}, {.quality = quality, .info = {}});
    const std::string path = dir.file("mixed.pdf");
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    EXPECT_EQ(run_program({"qpdf", "--check", path}).exit_code, 0);

    const auto list = run_program({"pdfimages", "-list", path}).output;
    // The background a third of the page each way, at a third of its
    // density; the stencil the page's own pixels.
    const std::string background = std::to_string((page.width + 2) / 3) + "  " +
                                   std::to_string((page.height + 2) / 3) +
                                   "  gray    1   8  jpeg   no         3  0   100   100";
    const std::string stencil = std::to_string(page.width) + "  " + std::to_string(page.height) +
                                "  -       1   1  ccitt  no         4  0   300   300";
    EXPECT_NE(list.find("image     " + background), std::string::npos) << list;
    EXPECT_NE(list.find("stencil  " + stencil), std::string::npos) << list;

    const auto words = run_program({"pdftotext", path, "-"}).output;
    for (const std::string& line : page_lines()) EXPECT_NE(words.find(line), std::string::npos);

    ASSERT_EQ(run_program({"pdftoppm", "-r", "300", "-gray", path, dir.file("shown")}).exit_code,
              0);
    std::uint32_t width = 0, height = 0;
    const auto shown = read_pgm(dir.file("shown-1.pgm"), width, height);
    ASSERT_EQ(width, page.width);
    ASSERT_EQ(height, page.height);
    ASSERT_EQ(shown.size(), source.size());
    const Difference d = difference(source, shown);
    std::printf("mean absolute difference: %.2f on the marks, %.2f on the page\n", d.marks, d.page);
    // Measured: about 6 on the marks; the page's 5.5 is mostly the paper's
    // grain turned white.
    EXPECT_LT(d.marks, 15);
    EXPECT_LT(d.page, 10);
  }
}

}  // namespace
