// Reading order of the text layer on the committed text page: pdftotext in
// its default mode must give the page's words in the order they were
// printed, on the page as scanned and tilted by 5 degrees.

#include "word_order.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "imaging/decode.h"
#include "imaging/luma.h"
#include "ocr/skew.h"
#include "pdf/tools/searchable_pdf.h"

namespace {

namespace fs = std::filesystem;

TEST(WordOrder, CountsTheWordsThatComeBackInTheirOrder) {
  const auto truth = pdf_test::comparable_words("One, two: three four.");
  EXPECT_EQ(truth, (std::vector<std::string>{"one", "two", "three", "four"}));
  struct Case {
    const char* read;
    double share;
  };
  for (const Case c :
       {Case{"one two three four", 1.0}, Case{"three four one two", 0.5},
        Case{"one x two y three four z", 1.0}, Case{"four three two one", 0.25}, Case{"", 0.0}}) {
    EXPECT_DOUBLE_EQ(pdf_test::words_in_order(truth, pdf_test::comparable_words(c.read)), c.share)
        << c.read;
  }
}

TEST(WordOrder, TheCommittedTextPageReadsInOrderStraightAndTilted) {
  const fs::path pages = VANTRY_TEST_PAGES;
  std::ifstream in(pages / "text.png", std::ios::binary);
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
  const auto decoded = imaging::decode(bytes);
  ASSERT_TRUE(decoded.has_value());
  const imaging::GrayImage straight = *imaging::to_luma(*decoded);
  std::string printed;
  for (const auto& line : pdf_test::page_lines(pages / "text.ps")) printed += line + "\n";
  const auto truth = pdf_test::comparable_words(printed);
  ASSERT_EQ(truth.size(), 4u * 145u);  // ten lines, 145 words, printed four times

  const fs::path out =
      fs::temp_directory_path() / ("vantry-word-order-" + std::to_string(::getpid()) + ".pdf");
  for (const double tilt : {0.0, 5.0, -5.0}) {
    SCOPED_TRACE(tilt);
    imaging::GrayImage page = tilt == 0 ? straight : ocr::rotate(straight, tilt);
    pdf::PageRecord record;
    record.width = page.width;
    record.height = page.height;
    record.layout = pdf::PixelLayout::kGray;
    record.pixels = std::make_shared<const std::vector<std::uint8_t>>(std::move(page.pixels));
    const auto pdf =
        pdf_tool::build_searchable_pdf({record}, {"text page"}, "eng", {.threads = 1, .info = {}});
    ASSERT_TRUE(pdf.has_value()) << pdf.error();
    std::ofstream(out, std::ios::binary)
        .write(reinterpret_cast<const char*>(pdf->data()),
               static_cast<std::streamsize>(pdf->size()));
    const auto text = pdf_test::pdftotext(out);
    ASSERT_TRUE(text.has_value()) << "pdftotext (poppler-utils) is needed";
    EXPECT_GE(pdf_test::words_in_order(truth, pdf_test::comparable_words(*text)), 0.98);
  }
  fs::remove(out);
}

}  // namespace
