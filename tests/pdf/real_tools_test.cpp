// Documents from the writer checked by independent PDF tools: qpdf for the
// file structure, poppler's pdftotext for the text layer and pdfimages for
// the image data.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "imaging/decode.h"
#include "page_fixtures.h"
#include "pdf/writer.h"
#include "real_tools.h"
#include "run_program.h"

namespace {

using pdf_test::make_page;

// Builds the document in memory and writes it to document.pdf in dir, replacing any earlier one.
// Lossless is the default so extracted pixels compare exactly.
std::string write_document(const pdf_test::TemporaryDirectory& dir,
                           const std::vector<pdf::PageRecord>& pages,
                           pdf::Quality quality = pdf::Quality::kLossless) {
  const auto bytes = pdf::build_document(pages, {.quality = quality, .info = {}});
  const std::string path = dir.file("document.pdf");
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  return path;
}

// Layouts alternate between RGB and RGBA, and page i is 120+40i by 90+25i with the text "page
// i+1". For example, the third page is 200 by 140.
std::vector<pdf::PageRecord> pages_of(std::size_t count) {
  std::vector<pdf::PageRecord> pages;
  for (std::uint32_t i = 0; i < count; ++i) {
    const auto layout = i % 2 == 0 ? pdf::PixelLayout::kRgb : pdf::PixelLayout::kRgba;
    pages.push_back(
        make_page(120 + 40 * i, 90 + 25 * i, "page " + std::to_string(i + 1), layout, i));
  }
  return pages;
}

class QpdfCheck : public testing::TestWithParam<std::size_t> {};

TEST_P(QpdfCheck, AcceptsTheDocument) {
  const pdf_test::TemporaryDirectory dir;
  const std::string path = write_document(dir, pages_of(GetParam()));
  const auto check = pdf_test::run_program({"qpdf", "--check", path});
  EXPECT_EQ(check.exit_code, 0) << check.output;
  EXPECT_NE(check.output.find("No syntax or stream encoding errors found"), std::string::npos)
      << check.output;
  const auto pages = pdf_test::run_program({"qpdf", "--show-npages", path});
  // --show-npages prints the count and a newline; the 0 case checks that an empty document is
  // still valid.
  EXPECT_EQ(pages.output, std::to_string(GetParam()) + "\n");
}

INSTANTIATE_TEST_SUITE_P(PageCounts, QpdfCheck, testing::Values(0, 1, 3));

TEST(Pdftotext, FindsEachPageText) {
  const pdf_test::TemporaryDirectory dir;
  // The second page's text is only spaces, so no visible text is expected there.
  const std::vector pages = {
      make_page(300, 400, "Invoice 2024-117 (paid) total 1,250.00"),
      make_page(200, 100, "  "),
      make_page(400, 300,
                "Gr\u00FC\u00DFe \u2014 \u201CZitat\u201D \u2026 caf\u00E9\nzweite Zeile"),
  };
  const auto text =
      pdf_test::run_program({"pdftotext", "-enc", "UTF-8", write_document(dir, pages), "-"});
  ASSERT_EQ(text.exit_code, 0);
  std::vector<std::string> page_texts;
  std::istringstream split(text.output);
  // pdftotext ends each page with a form feed, so splitting on it gives one piece per page.
  for (std::string page; std::getline(split, page, '\f');) page_texts.push_back(page);
  // At least three, in case anything follows the last form feed.
  ASSERT_GE(page_texts.size(), 3u) << text.output;
  EXPECT_NE(page_texts[0].find("Invoice 2024-117 (paid) total 1,250.00"), std::string::npos);
  EXPECT_EQ(page_texts[1].find_first_not_of(" \n"), std::string::npos) << page_texts[1];
  for (const char* part :
       {"Gr\u00FC\u00DFe \u2014 \u201CZitat\u201D \u2026 caf\u00E9", "zweite Zeile"}) {
    EXPECT_NE(page_texts[2].find(part), std::string::npos) << page_texts[2];
  }
}

// Colour, gray and black-and-white pages, each stored in its own form.
TEST(Pdfimages, GivesBackTheExactPixelsOfEveryPage) {
  const pdf_test::TemporaryDirectory dir;
  auto pages = pages_of(2);
  pages.push_back(pdf_test::make_gray_page(173, 61, false));
  pages.push_back(pdf_test::make_gray_page(99, 70, true, pdf::PixelLayout::kRgba));
  // Inserting the unusable page at index 1 shifts the others, so pdfimages, which finds no image
  // on it, numbers only pages 0, 2, 3 and 4.
  pages.insert(pages.begin() + 1, make_page(5, 0));  // unusable: no image
  const std::string path = write_document(dir, pages);
  // -png writes every image as lossless PNG, whatever its stored form.
  ASSERT_EQ(pdf_test::run_program({"pdfimages", "-png", path, dir.file("img")}).exit_code, 0);
  const auto list = pdf_test::run_program({"pdfimages", "-list", path});
  for (const char* form :
       {"rgb     3   8  image", "gray    1   8  image", "gray    1   1  ccitt"}) {
    EXPECT_NE(list.output.find(form), std::string::npos) << list.output;
  }

  const std::vector<pdf::PageRecord> shown = {pages[0], pages[2], pages[3], pages[4]};
  for (std::size_t i = 0; i < shown.size(); ++i) {
    // With fewer than ten images, "img-00" plus the index names img-000 to img-003.
    std::ifstream in(dir.file("img-00" + std::to_string(i) + ".png"), std::ios::binary);
    const std::vector<std::uint8_t> png{std::istreambuf_iterator<char>(in), {}};
    const auto image = imaging::decode(png);
    ASSERT_TRUE(image.has_value()) << "image " << i;
    EXPECT_EQ(image->width, shown[i].width) << "image " << i;
    EXPECT_EQ(image->height, shown[i].height) << "image " << i;
    // The decoded PNG is wrapped as an RGBA page so rgb_of turns both sides into the same RGB
    // form, whatever each page's layout.
    const auto rgb =
        pdf_test::rgb_of(pdf::PageRecord{std::make_shared<std::vector<std::uint8_t>>(image->pixels),
                                         image->width,
                                         image->height,
                                         pdf::PixelLayout::kRgba,
                                         std::nullopt,
                                         {},
                                         0,
                                         300});
    EXPECT_TRUE(rgb == pdf_test::rgb_of(shown[i])) << "image " << i;
  }
}

struct SizeCase {
  const char* name;
  std::uint32_t width, height;
  double dpi;
  const char* page_size;  // as pdfinfo gives it
  const char* ppi;        // pdfimages -list, x and y
};

TEST(TrueSize, PdfinfoAndPdfimagesSeeTheScansOwnSizeAndDensity) {
  // Page points are pixels / dpi * 72. For A4, 2480/300*72 = 595.2 and 3508/300*72 = 841.92; the
  // receipt gives 640/200*72 = 230.4 and 1800/200*72 = 648.
  const SizeCase cases[] = {
      {"A4 at 300 dpi", 2480, 3508, 300, "595.2 x 841.92 pts (A4)", "  300   300"},
      {"Letter at 150 dpi", 1275, 1650, 150, "612 x 792 pts (letter)", "  150   150"},
      {"receipt at 200 dpi", 640, 1800, 200, "230.4 x 648 pts", "  200   200"},
  };
  for (const SizeCase& c : cases) {
    const pdf_test::TemporaryDirectory dir;
    auto page = pdf_test::make_gray_page(c.width, c.height, true);
    page.dpi = c.dpi;
    // Standard quality is used here, so the size and density are checked on a lossy document.
    const std::string path = write_document(dir, {page}, pdf::Quality::kStandard);
    const auto info = pdf_test::run_program({"pdfinfo", path});
    EXPECT_NE(info.output.find(std::string("Page size:       ") + c.page_size), std::string::npos)
        << c.name << "\n"
        << info.output;
    const auto list = pdf_test::run_program({"pdfimages", "-list", path});
    EXPECT_NE(list.output.find(c.ppi), std::string::npos) << c.name << "\n" << list.output;
  }
}

struct ScriptCase {
  const char* language;
  const char* words;
};

// Every script through the embedded font and its Unicode map: pdftotext
// gives back exactly what was laid down, and pdffonts finds it embedded.
TEST(AnyScript, PdftotextGivesBackEveryCharacter) {
  const ScriptCase cases[] = {
      {"English", "The quick brown fox"},     {"German", "Größe Straße Übermaß"},
      {"Polish", "Zażółć gęślą jaźń"},        {"Greek", "Καλημέρα κόσμε"},
      {"Russian", "Съешь же ещё этих булок"}, {"euro sign", "Total 12,50 €"},
  };
  const pdf_test::TemporaryDirectory dir;
  std::vector<pdf::PageRecord> pages;
  // Each case gets its own page in order, so page i+1 holds cases[i].
  for (const ScriptCase& c : cases) pages.push_back(make_page(600, 200, std::string(c.words)));
  const std::string path = write_document(dir, pages);
  for (std::size_t i = 0; i < pages.size(); ++i) {
    const std::string page = std::to_string(i + 1);
    const auto text =
        pdf_test::run_program({"pdftotext", "-enc", "UTF-8", "-f", page, "-l", page, path, "-"});
    // Only the first line is compared, and it must match exactly.
    EXPECT_EQ(text.output.substr(0, text.output.find('\n')), cases[i].words) << cases[i].language;
  }
  const auto fonts = pdf_test::run_program({"pdffonts", path});
  // In pdffonts, the three flags are embedded, subset and Unicode map: embedded yes, subset no,
  // map yes.
  EXPECT_NE(fonts.output.find("GlyphLessFont                        CID TrueType      Identity-H "
                              "      yes no  yes"),
            std::string::npos)
      << fonts.output;
}

}  // namespace
