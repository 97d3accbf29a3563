// Searchable PDFs of real recognised pages, read back by poppler: the words
// tesseract found must be found by pdftotext, and where the image shows
// them; qpdf must accept the file.

#include "pdf/tools/searchable_pdf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <numbers>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "imaging/luma.h"
#include "ocr/recognize.h"
#include "ocr/skew.h"
#include "pdf/content_stream.h"
#include "rendered_page.h"
#include "run_program.h"

namespace {

constexpr double kTilt = 2.0;

std::vector<std::string> report_lines() {
  return {"Quarterly report for the northern warehouse, draft 3",
          "Deliveries rose by 12 percent while returns fell sharply.",
          "Every scanned invoice is filed under its customer number.",
          "The quick brown fox jumps over the lazy dog again.",
          "Printing and scanning should simply work for everyone.",
          "Amounts are shown in euros, taxes included, rounded up.",
          "Please check the figures before the meeting on Friday.",
          "Questions go to the accounts team at the main office.",
          "Storage costs stayed flat; transport became cheaper.",
          "Next quarter we expect steady orders from old clients."};
}

const pdf::DocumentInfo kInfo{"Searchable", 1'800'000'000};

struct PlacedWord {
  std::string text;
  double x;           // centre, points from the left
  double y;           // centre, points from the top
  double half_width;  // points
};

// Where each recognised word of a level page shows on the page turned by
// `tilt` (as ocr::rotate turns it), in points on the PDF page.
std::vector<PlacedWord> expected_places(const ocr::RecognizedText& level, std::uint32_t width,
                                        std::uint32_t height, double tilt) {
  pdf::PageRecord page;
  page.width = width;
  page.height = height;
  const pdf::Placement placement = pdf::place_image(page);
  const double scale = placement.width / width;
  const double a = tilt * std::numbers::pi / 180, s = std::sin(a), c = std::cos(a);
  const double cx = (width - 1) / 2.0, cy = (height - 1) / 2.0;
  std::vector<PlacedWord> out;
  for (const auto& w : level.words) {
    const double dx = w.left + (w.width - 1) / 2.0 - cx, dy = w.top + (w.height - 1) / 2.0 - cy;
    const double x = cx + dx * c - dy * s + 0.5, y = cy + dy * c + dx * s + 0.5;
    out.push_back({w.text, x * scale, y * scale, w.width * scale / 2});
  }
  return out;
}

std::string unescape(std::string text) {
  const std::pair<std::string, std::string> entities[] = {
      {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}};
  for (const auto& [from, to] : entities) {
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
      text.replace(at, from.size(), to);
  }
  return text;
}

struct BoxedWord {
  std::string text;
  double x_min, y_min, x_max, y_max;
};

std::vector<BoxedWord> pdftotext_boxes(const std::string& pdf, const std::string& page,
                                       const std::string& html) {
  EXPECT_EQ(pdf_test::run_program(
                {"pdftotext", "-bbox", "-enc", "UTF-8", "-f", page, "-l", page, pdf, html})
                .exit_code,
            0);
  std::ifstream in(html);
  const std::string text{std::istreambuf_iterator<char>(in), {}};
  static const std::regex word(
      R"re(<word xMin="([^"]+)" yMin="([^"]+)" xMax="([^"]+)" yMax="([^"]+)">([^<]*)</word>)re");
  std::vector<BoxedWord> out;
  for (std::sregex_iterator it(text.begin(), text.end(), word), end; it != end; ++it) {
    const auto& m = *it;
    out.push_back(
        {unescape(m[5]), std::stod(m[1]), std::stod(m[2]), std::stod(m[3]), std::stod(m[4])});
  }
  return out;
}

// How many of the recognised words pdftotext's text holds, each found once.
std::size_t words_found(const ocr::RecognizedText& recognised, const std::string& pdftotext) {
  std::map<std::string, int> found;
  std::istringstream split(pdftotext);
  for (std::string word; split >> word;) ++found[word];
  std::size_t count = 0;
  for (const auto& w : recognised.words) count += found[w.text]-- > 0 ? 1 : 0;
  return count;
}

// The share, in percent, of the recognised words that pdftotext gives in
// the same order: their longest common subsequence over their count.
double words_in_order(const ocr::RecognizedText& recognised, const std::string& pdftotext) {
  std::vector<std::string> read;
  std::istringstream split(pdftotext);
  for (std::string word; split >> word;) read.push_back(word);
  std::vector<std::size_t> previous(read.size() + 1, 0), current(read.size() + 1, 0);
  for (const auto& word : recognised.words) {
    for (std::size_t j = 0; j < read.size(); ++j) {
      current[j + 1] =
          word.text == read[j] ? previous[j] + 1 : std::max(previous[j + 1], current[j]);
    }
    std::swap(previous, current);
  }
  return 100.0 * static_cast<double>(previous.back()) /
         static_cast<double>(recognised.words.size());
}

// Checks that every word pdftotext places lies within `limit` points of where the
// image shows a recognised word of the same text; on a level page its left
// and right edges too. Returns how many words had such a counterpart.
std::size_t check_places(const std::vector<BoxedWord>& boxes,
                         const std::vector<PlacedWord>& expected, bool edges, double limit) {
  std::size_t matched = 0;
  for (const BoxedWord& box : boxes) {
    const double x = (box.x_min + box.x_max) / 2, y = (box.y_min + box.y_max) / 2;
    const PlacedWord* nearest = nullptr;
    double distance = INFINITY;
    for (const PlacedWord& word : expected) {
      const double d = std::hypot(word.x - x, word.y - y);
      if (word.text == box.text && d < distance) {
        distance = d;
        nearest = &word;
      }
    }
    if (!nearest) continue;
    ++matched;
    EXPECT_LE(distance, limit) << box.text << " at " << x << ", " << y;
    if (!edges) continue;
    EXPECT_NEAR(box.x_min, nearest->x - nearest->half_width, 3.0) << box.text;
    EXPECT_NEAR(box.x_max, nearest->x + nearest->half_width, 3.0) << box.text;
  }
  return matched;
}

class SearchablePdf : public testing::Test {
 protected:
  void SetUp() override {
    const auto rendered = ocr::testing::render_text_page(report_lines(), dir.path());
    ASSERT_TRUE(rendered.has_value());
    level = *rendered;
    const imaging::GrayImage turned = ocr::rotate(*imaging::to_luma(level), kTilt);
    ASSERT_TRUE(ocr::estimate_skew(turned).has_value());
    tilted = {turned.width, turned.height, {}};
    for (const std::uint8_t v : turned.pixels)
      tilted.pixels.insert(tilted.pixels.end(), {v, v, v, 255});
  }

  static pdf::PageRecord record_of(const imaging::RgbaImage& image) {
    pdf::PageRecord page;
    page.pixels = std::make_shared<const std::vector<std::uint8_t>>(image.pixels);
    page.width = image.width;
    page.height = image.height;
    page.layout = pdf::PixelLayout::kRgba;
    return page;
  }

  pdf_test::TemporaryDirectory dir;
  imaging::RgbaImage level;
  imaging::RgbaImage tilted;
};

TEST_F(SearchablePdf, PdftotextFindsTheRecognisedWordsWhereTheImageShowsThem) {
  const auto recognised = ocr::recognize(level, "eng");
  ASSERT_TRUE(recognised.has_value());
  ASSERT_GE(recognised->words.size(), 80u);
  const std::vector pages = {record_of(level), record_of(tilted)};
  const auto parallel = pdf_tool::build_searchable_pdf(pages, {"level", "tilted"}, "eng",
                                                       {.threads = 2, .info = kInfo});
  ASSERT_TRUE(parallel.has_value()) << parallel.error();
  const auto serial = pdf_tool::build_searchable_pdf(pages, {"level", "tilted"}, "eng",
                                                     {.threads = 1, .info = kInfo});
  ASSERT_TRUE(serial.has_value()) << serial.error();
  EXPECT_TRUE(*parallel == *serial);

  const std::string path = dir.file("searchable.pdf");
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(parallel->data()),
             static_cast<std::streamsize>(parallel->size()));
  const auto check = pdf_test::run_program({"qpdf", "--check", path});
  EXPECT_EQ(check.exit_code, 0) << check.output;

  for (const int page : {1, 2}) {
    SCOPED_TRACE(page == 1 ? "level page" : "tilted page");
    const std::string number = std::to_string(page);
    const auto text = pdf_test::run_program(
        {"pdftotext", "-enc", "UTF-8", "-f", number, "-l", number, path, "-"});
    EXPECT_GE(words_found(*recognised, text.output) * 100, recognised->words.size() * 98)
        << text.output;
    // Read in its default mode, line by line, the page keeps its order.
    EXPECT_GE(words_in_order(*recognised, text.output), 98.0) << text.output;

    const auto expected =
        expected_places(*recognised, level.width, level.height, page == 1 ? 0 : kTilt);
    const auto boxes = pdftotext_boxes(path, number, dir.file("page" + number + ".html"));
    // A tilted page's lines are set level through their middles: a word is
    // off its image by at most half the page's width times sin(tilt).
    const double slack = page == 1 ? 0
                                   : level.width * pdf::place_image(record_of(level)).width /
                                         level.width / 2 * std::sin(kTilt * std::numbers::pi / 180);
    EXPECT_GE(check_places(boxes, expected, page == 1, 3.0 + slack) * 100, boxes.size() * 95);
  }
}

}  // namespace
