/*
 * Checks the bytes pdf::build_document writes and what pdf::is_usable accepts. Object 1 is the
 * Type0 font and object 2 the page tree; each kept page then takes three objects (image, content
 * stream, page dictionary), and expect_document_tail checks the nine objects that close the file,
 * numbered from the last page object. Further tests cover the image encoding chosen per pixel form
 * and quality, turned pages, unusable records being dropped while keeping their image index, and
 * output that does not depend on the thread count.
 */
#include "pdf/writer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "page_fixtures.h"
#include "pdf_file.h"

namespace {

using pdf_test::make_page;
using pdf_test::PdfFile;

constexpr std::int64_t kTime = 1'800'000'000;  // 2027-01-15 08:00:00 UTC
// The title carries parentheses, an ampersand, a non-ASCII letter and angle brackets, so both the
// XMP and the information dictionary must escape or encode it.
const pdf::BuildOptions kLossless{.quality = pdf::Quality::kLossless,
                                  .info = {"Scan (1) & \u00FCber <x>", kTime}};

// The objects that follow the pages: the font's five parts, the metadata,
// the sRGB profile, the information dictionary and the catalog.
void expect_document_tail(const PdfFile& file, std::uint32_t after_pages) {
  // With one page after_pages is 5, so the CID font is object 6 and the catalog object 14.
  const auto n = [&](std::uint32_t k) { return after_pages + k; };
  const auto ref = [&](std::uint32_t k) { return std::to_string(n(k)) + " 0 R"; };
  // Nothing may follow the catalog.
  ASSERT_EQ(file.object_count(), n(9));
  // The Type0 font is written before the page tree yet refers forward to its descendant and
  // ToUnicode objects in the tail.
  EXPECT_EQ(file.body(1),
            "<< /Type /Font /Subtype /Type0 /BaseFont /GlyphLessFont /Encoding /Identity-H"
            " /DescendantFonts [" +
                ref(1) + "] /ToUnicode " + ref(4) + " >>");
  EXPECT_NE(file.body(n(1)).find("/Subtype /CIDFontType2 /BaseFont /GlyphLessFont"),
            std::string::npos);
  EXPECT_NE(file.body(n(1)).find("/FontDescriptor " + ref(2)), std::string::npos);
  EXPECT_NE(file.body(n(1)).find("/CIDToGIDMap " + ref(5)), std::string::npos);
  EXPECT_NE(file.body(n(2)).find("/FontFile2 " + ref(3)), std::string::npos);
  EXPECT_TRUE(file.stream_data(n(3)).starts_with(std::string("\0\1\0\0", 4)));
  const std::string xmp = file.stream_data(n(6));
  EXPECT_NE(file.body(n(6)).find("/Type /Metadata /Subtype /XML"), std::string::npos);
  // XML special characters become entities; the non-ASCII letter stays as it is.
  EXPECT_NE(xmp.find("<rdf:li xml:lang=\"x-default\">Scan (1) &amp; \u00FCber &lt;x&gt;</rdf:li>"),
            std::string::npos)
      << xmp;
  EXPECT_NE(xmp.find("<xmp:CreateDate>2027-01-15T08:00:00Z</xmp:CreateDate>"), std::string::npos);
  EXPECT_NE(xmp.find("<pdf:Producer>Vantry</pdf:Producer>"), std::string::npos);
  EXPECT_NE(file.body(n(7)).find("/N 3 /Filter /FlateDecode"), std::string::npos);
  // Both dates come from kTime, so the output never depends on the clock; the title is a hex
  // string, producer and creator are literals.
  EXPECT_EQ(
      file.body(n(8)),
      "<< /Title <FEFF005300630061006E002000280031002900200026002000FC0062006500720020003C0078"
      "003E> /Producer (Vantry) /Creator (Vantry) /CreationDate (D:20270115080000Z)"
      " /ModDate (D:20270115080000Z) >>");
  EXPECT_EQ(file.body(n(9)),
            "<< /Type /Catalog /Pages 2 0 R /Metadata " + ref(6) +
                " /OutputIntents [<< /Type /OutputIntent /S /GTS_PDFA1"
                " /OutputConditionIdentifier (sRGB IEC61966-2.1) /Info (sRGB IEC61966-2.1)"
                " /DestOutputProfile " +
                ref(7) + " >>] >>");
  const std::string trailer = file.trailer();
  // /Size counts object 0 as well, so it is one more than the catalog's number.
  EXPECT_TRUE(trailer.starts_with("<< /Size " + std::to_string(n(10)) + " /Root " + ref(9) +
                                  " /Info " + ref(8) + " /ID [<"))
      << trailer;
}

std::string text_of(const std::vector<std::uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

TEST(BuildDocument, OnePageTakesObjectsThreeToFive) {
  // 2480 x 3508 pixels at 0.24 points a pixel give the 595.2 x 841.92 media box.
  const std::vector pages = {make_page(2480, 3508, "Total: 12 (net)")};
  const PdfFile file(pdf::build_document(pages, kLossless));

  expect_document_tail(file, 5);
  EXPECT_EQ(file.body(2), "<< /Type /Pages /Count 1 /Kids [5 0 R] >>");
  const std::string image_data = file.stream_data(3);
  EXPECT_EQ(file.body(3), "<< /Length " + std::to_string(image_data.size()) +
                              " /Type /XObject /Subtype /Image /Width 2480 /Height 3508"
                              " /ColorSpace /DeviceRGB /BitsPerComponent 8 /Filter /FlateDecode"
                              " /DecodeParms << /Predictor 15 /Colors 3 /BitsPerComponent 8"
                              " /Columns 2480 >> >>\n"
                              "stream\n" +
                              image_data + "\nendstream");
  // The image is scaled to the whole page; the text follows in render mode 3, which paints
  // nothing, 18 points from the left and 26 below the top (841.92 - 26 = 815.92), each character
  // as four hex digits.
  const std::string content =
      "q 595.2 0 0 841.92 0 0 cm /Im0 Do Q\n"
      "BT /F1 10 Tf 3 Tr 10 TL 18 815.92 Td\n"
      "<0054006F00740061006C003A00200031003200200028006E006500740029> Tj\nET\n";
  EXPECT_EQ(file.body(4), "<< /Length " + std::to_string(content.size()) + " >>\nstream\n" +
                              content + "\nendstream");
  EXPECT_EQ(file.body(5),
            "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595.2 841.92] /Resources << /Font << /F1 "
            "1 0 R >>"
            " /XObject << /Im0 3 0 R >> >> /Contents 4 0 R >>");
}

// A page scanned sideways keeps its image and size as scanned; viewers show
// it turned the right way up, and its plain text is laid out upright.
TEST(BuildDocument, ATurnedPageIsShownTurnedWithItsImageAsScanned) {
  for (const int quarters : {1, 2, 3}) {
    SCOPED_TRACE(quarters);
    // 60 x 40 pixels at 72 dpi give a 60 x 40 point page, one point a pixel.
    auto page = make_page(60, 40, "up");
    page.dpi = 72;
    page.quarter_turns = static_cast<std::uint8_t>(quarters);
    const PdfFile file(pdf::build_document(std::vector{page}, kLossless));
    // The media box stays as scanned; only /Rotate, 90 degrees a quarter turn, tells viewers to
    // turn it.
    EXPECT_EQ(file.body(5), "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 60 40] /Rotate " +
                                std::to_string(90 * quarters) +
                                " /Resources << /Font << /F1 1 0 R >>"
                                " /XObject << /Im0 3 0 R >> >> /Contents 4 0 R >>");
    EXPECT_NE(file.body(3).find("/Width 60 /Height 40"), std::string::npos);
    // The image is drawn unturned; the "q " after it opens the frame that turns the text layer.
    EXPECT_NE(file.body(4).find("q 60 0 0 40 0 0 cm /Im0 Do Q\nq "), std::string::npos)
        << file.body(4);
  }
}

pdf::PageRecord with_pixel(pdf::PageRecord page, std::size_t at, std::uint8_t r, std::uint8_t g,
                           std::uint8_t b) {
  // The buffer is copied, so the page passed in and any page sharing its pixels keep their values;
  // three channels are written at the pixel's offset.
  auto pixels = std::make_shared<std::vector<std::uint8_t>>(*page.pixels);
  const std::size_t channels = pdf::bytes_per_pixel(page.layout);
  (*pixels)[at * channels] = r;
  (*pixels)[at * channels + 1] = g;
  (*pixels)[at * channels + 2] = b;
  page.pixels = std::move(pixels);
  return page;
}

struct FormCase {
  const char* name;
  pdf::PageRecord page;
  int form;  // 3 RGB, 1 gray, 0 one bit a pixel
};

// Keeps the first channel of each pixel, which loses nothing on a page whose channels are equal.
pdf::PageRecord gray_layout(const pdf::PageRecord& page) {
  auto pixels = std::make_shared<std::vector<std::uint8_t>>();
  const std::size_t channels = pdf::bytes_per_pixel(page.layout);
  for (std::size_t i = 0; i < page.pixels->size(); i += channels)
    pixels->push_back((*page.pixels)[i]);
  pdf::PageRecord gray = page;
  gray.pixels = std::move(pixels);
  gray.layout = pdf::PixelLayout::kGray;
  return gray;
}

// Without loss, grey and colour pages keep every pixel as predicted Flate
// rows; pure black and white goes to Group 4 (read back in the tests with
// real tools).
TEST(BuildDocument, StoresEachPageInItsSmallestLosslessForm) {
  using pdf::PixelLayout;
  const auto gray = pdf_test::make_gray_page(301, 97, false);
  const auto bilevel = pdf_test::make_gray_page(301, 97, true);
  const FormCase cases[] = {
      {"colour", make_page(301, 97), 3},
      {"colour with alpha", make_page(301, 97, std::nullopt, PixelLayout::kRgba), 3},
      {"gray", gray, 1},
      {"gray with alpha", pdf_test::make_gray_page(301, 97, false, PixelLayout::kRgba), 1},
      {"gray held as gray", gray_layout(gray), 1},
      {"gray but for one pixel", with_pixel(gray, 5000, 10, 10, 11), 3},
      {"black and white", bilevel, 0},
      {"black and white with alpha", pdf_test::make_gray_page(301, 97, true, PixelLayout::kRgba),
       0},
      {"black and white held as gray", gray_layout(bilevel), 0},
      {"black and white with one gray pixel", with_pixel(bilevel, 29000, 254, 254, 254), 1},
      {"all white", with_pixel(pdf_test::make_gray_page(1, 1, true), 0, 255, 255, 255), 0},
  };
  for (const FormCase& c : cases) {
    const PdfFile file(pdf::build_document(std::vector{c.page}, kLossless));
    const std::string width = std::to_string(c.page.width);
    // For one-bit pages only the dictionary is checked here; /K -1 selects Group 4.
    if (c.form == 0) {
      const std::string form =
          " /ColorSpace /DeviceGray /BitsPerComponent 1"
          " /Filter /CCITTFaxDecode /DecodeParms << /K -1 /Columns " +
          width + " /Rows " + std::to_string(c.page.height) + " >> >>";
      EXPECT_NE(file.body(3).find(form), std::string::npos) << c.name << ": " << file.body(3);
      continue;
    }
    const unsigned colours = c.form == 3 ? 3 : 1;
    const std::string form =
        std::string(c.form == 3 ? " /ColorSpace /DeviceRGB" : " /ColorSpace /DeviceGray") +
        " /BitsPerComponent 8 /Filter /FlateDecode /DecodeParms << /Predictor 15 /Colors " +
        std::to_string(colours) + " /BitsPerComponent 8 /Columns " + width + " >> >>";
    EXPECT_NE(file.body(3).find(form), std::string::npos)
        << c.name << ": " << file.body(3).substr(0, 300);
    // Each predicted row holds one predictor byte before its samples: a 301-pixel RGB row inflates
    // to 904 bytes.
    const std::size_t row_bytes = std::size_t{c.page.width} * colours;
    const auto rows = pdf_test::inflate(file.stream_data(3), (row_bytes + 1) * c.page.height);
    // Undoing the predictors must give back exactly the samples of the page in the expected form.
    EXPECT_EQ(pdf_test::unpredict(rows, row_bytes, colours), pdf_test::samples_of(c.page, c.form))
        << c.name;
  }
}

struct EncodingCase {
  const char* name;
  pdf::PageRecord page;
  pdf::Quality quality;
  const char* filter;
  const char* colour_space;
};

TEST(BuildDocument, ChoosesTheEncodingByFormAndQuality) {
  using pdf::Quality;
  const auto colour = make_page(64, 48);
  const auto gray = pdf_test::make_gray_page(64, 48, false);
  const auto bilevel = pdf_test::make_gray_page(64, 48, true);
  const EncodingCase cases[] = {
      {"colour, standard", colour, Quality::kStandard, "/DCTDecode", "/DeviceRGB"},
      {"colour, small", colour, Quality::kSmall, "/DCTDecode", "/DeviceRGB"},
      {"colour, lossless", colour, Quality::kLossless, "/FlateDecode", "/DeviceRGB"},
      {"gray, standard", gray, Quality::kStandard, "/DCTDecode", "/DeviceGray"},
      {"gray held as gray, small", gray_layout(gray), Quality::kSmall, "/DCTDecode", "/DeviceGray"},
      {"black and white, standard", bilevel, Quality::kStandard, "/CCITTFaxDecode", "/DeviceGray"},
      {"black and white, small", bilevel, Quality::kSmall, "/CCITTFaxDecode", "/DeviceGray"},
  };
  for (const EncodingCase& c : cases) {
    const PdfFile file(
        pdf::build_document(std::vector{c.page}, {.quality = c.quality, .info = {}}));
    EXPECT_NE(file.body(3).find(std::string("/Filter ") + c.filter), std::string::npos)
        << c.name << ": " << file.body(3).substr(0, 300);
    EXPECT_NE(file.body(3).find(std::string("/ColorSpace ") + c.colour_space), std::string::npos)
        << c.name;
    if (std::string(c.filter) == "/DCTDecode") {
      // JPEG data must start with the start-of-image marker and end with end-of-image.
      EXPECT_TRUE(file.stream_data(3).starts_with("\xFF\xD8\xFF")) << c.name;
      EXPECT_TRUE(file.stream_data(3).ends_with("\xFF\xD9")) << c.name;
    }
  }
  // JPEG holds 65,500 pixels a side at most: a longer page stays whole.
  const PdfFile long_page(pdf::build_document(std::vector{make_page(70000, 2)}));
  EXPECT_NE(long_page.body(3).find("/Filter /FlateDecode"), std::string::npos);
  // A smaller choice gives a smaller colour image.
  const auto size_at = [&](Quality quality) {
    return PdfFile(pdf::build_document(std::vector{colour}, {.quality = quality, .info = {}}))
        .stream_data(3)
        .size();
  };
  // A smaller quality must give fewer stored image bytes for the same colour page.
  EXPECT_LT(size_at(Quality::kSmall), size_at(Quality::kStandard));
}

TEST(BuildDocument, UnusableRecordKeepsItsPositionInImageNames) {
  auto short_page = make_page(40, 30);
  // The buffer holds 40 x 30 pixels, fewer than width x height needs, so is_usable rejects the
  // page.
  short_page.height = 31;  // one row more than the buffer holds
  const std::vector pages = {make_page(40, 30, "first"), short_page,
                             make_page(50, 20, "", pdf::PixelLayout::kRgb, 3)};
  const PdfFile file(pdf::build_document(pages, kLossless));

  expect_document_tail(file, 8);
  // Only two pages are kept: the dropped one takes no object numbers, so the third page is objects
  // 6 to 8.
  EXPECT_EQ(file.body(2), "<< /Type /Pages /Count 2 /Kids [5 0 R 8 0 R] >>");
  EXPECT_NE(file.body(5).find("/XObject << /Im0 3 0 R >> >> /Contents 4 0 R"), std::string::npos);
  // The image name keeps the third record's input position, Im2, though it is the second page
  // kept.
  EXPECT_NE(file.body(8).find("/XObject << /Im2 6 0 R >> >> /Contents 7 0 R"), std::string::npos);
  // 50 x 20 pixels at 0.24 give a 12 x 4.8 point image; with no text the stream holds only the
  // image line.
  EXPECT_EQ(file.stream_data(7), "q 12 0 0 4.8 0 0 cm /Im2 Do Q\n");
}

TEST(BuildDocument, NoUsablePageGivesAnEmptyPageTree) {
  // With no pages the tail starts right after the page tree, at object 3.
  const auto empty = pdf::build_document({}, kLossless);
  const PdfFile file(empty);
  EXPECT_EQ(file.body(2), "<< /Type /Pages /Count 0 /Kids [] >>");
  expect_document_tail(file, 2);

  auto zero_width = make_page(0, 10);
  auto no_pixels = make_page(10, 10);
  no_pixels.pixels.reset();
  // Unusable records must leave no trace: the bytes equal those of an empty document.
  EXPECT_EQ(text_of(pdf::build_document(std::vector{zero_width, no_pixels}, kLossless)),
            text_of(empty));
}

TEST(BuildDocument, ThreadCountDoesNotChangeTheBytes) {
  std::vector<pdf::PageRecord> pages;
  for (std::uint32_t i = 0; i < 5; ++i) {
    pages.push_back(
        make_page(200 + i * 13, 150, "page " + std::to_string(i), pdf::PixelLayout::kRgb, i));
  }
  // A zero-height record among usable ones checks that dropping a page keeps the others' order and
  // names whatever the thread count.
  pages.insert(pages.begin() + 2, make_page(7, 0));
  // A fixed time in info keeps the dates equal across builds.
  const auto serial = pdf::build_document(pages, {.threads = 1, .info = {"t", kTime}});
  // 16 threads is more threads than pages.
  for (const unsigned threads : {0u, 2u, 3u, 16u}) {
    EXPECT_EQ(pdf::build_document(pages, {.threads = threads, .info = {"t", kTime}}), serial)
        << threads << " threads";
  }
}

struct UsableCase {
  const char* name;
  pdf::PageRecord record;
  bool usable;
};

pdf::PageRecord resized(pdf::PageRecord record, std::uint32_t width, std::uint32_t height) {
  record.width = width;
  record.height = height;
  return record;
}

pdf::PageRecord relabelled(pdf::PageRecord record, pdf::PixelLayout layout) {
  record.layout = layout;
  return record;
}

TEST(IsUsable, NeedsSizeAndPixelCountToAgree) {
  const auto rgb = make_page(6, 4);
  const auto rgba = make_page(6, 4, std::nullopt, pdf::PixelLayout::kRgba);
  auto no_pixels = rgb;
  no_pixels.pixels.reset();
  const UsableCase cases[] = {
      {"rgb", rgb, true},
      {"rgba", rgba, true},
      {"zero width", resized(rgb, 0, 4), false},
      {"zero height", resized(rgb, 6, 0), false},
      {"missing buffer", no_pixels, false},
      {"rgba bytes read as rgb", relabelled(rgba, pdf::PixelLayout::kRgb), false},
      {"rgb bytes read as rgba", relabelled(rgb, pdf::PixelLayout::kRgba), false},
      {"transposed is fine", resized(rgb, 4, 6), true},
      // 2^32-1 squared times 4 overflows 64 bits; wrapping must not match.
      {"overflowing product", resized(rgba, 0xFFFFFFFFu, 0xFFFFFFFFu), false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(pdf::is_usable(c.record), c.usable) << c.name;
  }
}

}  // namespace
