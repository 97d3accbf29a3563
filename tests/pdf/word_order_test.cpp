// Reading order of the text layer on the committed text page: pdftotext in
// its default mode must give the page's words in the order they were
// printed, on the page as scanned, tilted by 5 degrees and fed in turned.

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
#include "ocr/quarter_turn.h"
#include "ocr/recognize.h"
#include "ocr/skew.h"
#include "pdf/recognized_words.h"
#include "pdf/tools/searchable_pdf.h"
#include "pdf/writer.h"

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

struct TextPage {
  imaging::GrayImage picture;
  std::vector<std::string> truth;
};

// The committed text page and the words printed on it.
TextPage committed_text_page() {
  const fs::path pages = VANTRY_TEST_PAGES;
  std::ifstream in(pages / "text.png", std::ios::binary);
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
  const auto decoded = imaging::decode(bytes);
  if (!decoded) return {};
  std::string printed;
  for (const auto& line : pdf_test::page_lines(pages / "text.ps")) printed += line + "\n";
  return {*imaging::to_luma(*decoded), pdf_test::comparable_words(printed)};
}

// The share of the printed words pdftotext reads back from the document in
// their order.
double share_in_order(const std::vector<std::uint8_t>& pdf, const std::vector<std::string>& truth) {
  const fs::path out =
      fs::temp_directory_path() / ("vantry-word-order-" + std::to_string(::getpid()) + ".pdf");
  std::ofstream(out, std::ios::binary)
      .write(reinterpret_cast<const char*>(pdf.data()), static_cast<std::streamsize>(pdf.size()));
  const auto text = pdf_test::pdftotext(out);
  fs::remove(out);
  EXPECT_TRUE(text.has_value()) << "pdftotext (poppler-utils) is needed";
  return pdf_test::words_in_order(truth, pdf_test::comparable_words(text.value_or("")));
}

TEST(WordOrder, TheCommittedTextPageReadsInOrderStraightAndTilted) {
  const TextPage text_page = committed_text_page();
  ASSERT_EQ(text_page.truth.size(), 4u * 145u);  // ten lines, 145 words, printed four times
  for (const double tilt : {0.0, 5.0, -5.0}) {
    SCOPED_TRACE(tilt);
    imaging::GrayImage page = tilt == 0 ? text_page.picture : ocr::rotate(text_page.picture, tilt);
    const auto pdf = pdf_tool::build_searchable_pdf(
        {pdf_test::gray_page(std::move(page))}, {"text page"}, "eng", {.threads = 1, .info = {}});
    ASSERT_TRUE(pdf.has_value()) << pdf.error();
    EXPECT_GE(share_in_order(*pdf, text_page.truth), 0.98);
  }
}

// A page fed in sideways or upside down is read upright: the engine reads
// it turned back, the document shows it upright over its image as scanned,
// and its words read in order.
TEST(WordOrder, APageFedInTurnedIsReadUprightAndInOrder) {
  const TextPage text_page = committed_text_page();
  ASSERT_FALSE(text_page.truth.empty());
  struct TurnCase {
    int fed_turned;  // clockwise quarter turns
    int read_turned;
  };
  for (const TurnCase c : {TurnCase{0, 0}, TurnCase{1, 3}, TurnCase{2, 2}, TurnCase{3, 1}}) {
    SCOPED_TRACE(90 * c.fed_turned);
    pdf::PageRecord record =
        pdf_test::gray_page(ocr::turn_clockwise(text_page.picture, c.fed_turned));
    const auto text =
        ocr::recognize(imaging::ImageView(record.width, record.height, imaging::PixelFormat::kGray8,
                                          *record.pixels),
                       "eng");
    ASSERT_TRUE(text.has_value()) << ocr::kind_name(text.error());
    EXPECT_EQ(text->quarter_turns, c.read_turned);
    pdf::lay_recognized_words(*text, record);
    const auto pdf = pdf::build_document(std::vector{record}, {.threads = 1, .info = {}});
    const std::string bytes(pdf.begin(), pdf.end());
    const std::string shown_turned = "/Rotate " + std::to_string(90 * c.read_turned);
    EXPECT_EQ(bytes.find(c.read_turned == 0 ? "/Rotate" : shown_turned) != std::string::npos,
              c.read_turned != 0);
    EXPECT_GE(share_in_order(pdf, text_page.truth), 0.98);
  }
}

}  // namespace
