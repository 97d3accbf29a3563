// Where the words of a page land: each word's text box, as a reader measures
// it from the text font's widths, ascent and descent, must be the word's box
// on the image placed on the page.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <regex>
#include <string>
#include <tuple>
#include <vector>

#include "pdf/content_stream.h"
#include "pdf/glyphless_font.h"
#include "pdf/text_placement.h"
#include "pdf/word_box.h"

namespace {

struct ShownWord {
  double size, stretch, a, b, c, d, e, f;
  std::string text;
};

std::vector<ShownWord> shown_words(const std::string& layer) {
  static const std::regex word(
      R"(/F1 (\S+) Tf (\S+) Tz (\S+) (\S+) (\S+) (\S+) (\S+) (\S+) Tm <([0-9A-F]*)> Tj\n)");
  std::vector<ShownWord> out;
  for (std::sregex_iterator it(layer.begin(), layer.end(), word), end; it != end; ++it) {
    const auto& m = *it;
    out.push_back({std::stod(m[1]), std::stod(m[2]), std::stod(m[3]), std::stod(m[4]),
                   std::stod(m[5]), std::stod(m[6]), std::stod(m[7]), std::stod(m[8]), m[9]});
  }
  return out;
}

// A 1000 x 500 image at 300 dpi fills a page of 240 x 120 points.
constexpr double kScale = 0.24;
constexpr double kImageTop = 120;

pdf::PageRecord page_with(std::vector<pdf::PageWord> words, double angle = 0) {
  pdf::PageRecord record;
  record.width = 1000;
  record.height = 500;
  record.words = std::move(words);
  record.text_angle_degrees = angle;
  return record;
}

std::string layer_of(const pdf::PageRecord& record) {
  return pdf::word_layer(record, pdf::place_image(record));
}

TEST(WordLayer, EachWordFillsItsBoxOnTheImage) {
  const std::vector<pdf::PageWord> words = {{"Hello", 100, 200, 200, 50},
                                            {"W(x)\t", 10.5, 0, 31, 12}};
  const std::string layer = layer_of(page_with(words));
  ASSERT_TRUE(layer.starts_with("BT 3 Tr\n")) << layer;
  ASSERT_TRUE(layer.ends_with("ET\n")) << layer;
  const auto shown = shown_words(layer);
  ASSERT_EQ(shown.size(), 2u) << layer;
  EXPECT_EQ(shown[0].text, "00480065006C006C006F");
  EXPECT_EQ(shown[1].text, "00570028007800290020");
  for (std::size_t i = 0; i < shown.size(); ++i) {
    const ShownWord& s = shown[i];
    const pdf::PageWord& w = words[i];
    EXPECT_EQ(s.a, 1);
    EXPECT_EQ(s.b, 0);
    EXPECT_EQ(s.c, 0);
    EXPECT_EQ(s.d, 1);
    const double text_width = 5 * pdf::kGlyphAdvance / 1000.0 * s.size * s.stretch / 100;
    EXPECT_NEAR(s.e, w.left * kScale, 0.002) << i;
    EXPECT_NEAR(s.e + text_width, (w.left + w.width) * kScale, 0.01) << i;
    EXPECT_NEAR(s.f + (pdf::kGlyphAscent / 1000.0) * s.size, kImageTop - w.top * kScale, 0.002)
        << i;
    EXPECT_NEAR(s.f - (pdf::kGlyphDescent / 1000.0) * s.size,
                kImageTop - (w.top + w.height) * kScale, 0.002)
        << i;
  }
}

// Poppler splits words and lines whose baselines drift: each line of a
// tilted page is set level through its middle, its words where they are
// along it.
TEST(WordLayer, SetsEachLineLevelThroughItsMiddleOnATiltedPage) {
  const std::vector<pdf::PageWord> words = {
      {"one", 100, 200, 100, 40, 0}, {"two", 300, 190, 100, 40, 0}, {"next", 100, 300, 120, 40, 1}};
  const auto level = shown_words(layer_of(page_with(words, 0)));
  const auto tilted = shown_words(layer_of(page_with(words, 3)));
  ASSERT_EQ(level.size(), 3u);
  ASSERT_EQ(tilted.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(std::tie(tilted[i].a, tilted[i].b, tilted[i].c, tilted[i].d),
              std::tie(level[i].a, level[i].b, level[i].c, level[i].d));
    EXPECT_EQ(tilted[i].e, level[i].e) << i;
    EXPECT_EQ(tilted[i].size, level[i].size) << i;
  }
  EXPECT_NE(level[0].f, level[1].f);
  EXPECT_EQ(tilted[0].f, tilted[1].f);
  EXPECT_NEAR(tilted[0].f, (level[0].f + level[1].f) / 2, 0.002);
  EXPECT_EQ(tilted[2].f, level[2].f);  // a line of one word stays
}

TEST(WordLayer, LeavesOutWordsThatCannotBePlaced) {
  const std::vector<pdf::PageWord> words = {
      {" \t", 1, 1, 10, 10}, {"zero", 1, 1, 0, 10},   {"flat", 1, 1, 10, 0},
      {"neg", 1, 1, -5, 10}, {"nan", NAN, 1, 10, 10}, {"inf", 1, 1, INFINITY, 10},
  };
  EXPECT_EQ(layer_of(page_with(words)), "");
  EXPECT_EQ(shown_words(layer_of(page_with({words[0], {"kept", 1, 1, 10, 10}}))).size(), 1u);
}

TEST(WordLayer, WordsTakeThePlaceOfThePlainText) {
  auto record = page_with({{"word", 0, 0, 50, 20}});
  record.text = "plain text";
  const std::string content = pdf::page_content(record, 0);
  EXPECT_EQ(content.find("plain"), std::string::npos) << content;
  EXPECT_NE(content.find("<0077006F00720064> Tj"), std::string::npos) << content;
}

// A page scanned sideways or upside down is shown turned: its words are
// given on the page as shown, laid out upright there, and the frame that
// takes them onto the page's own must put each over its place on the image
// as stored.
TEST(WordLayer, OnATurnedPageEachWordLiesOverItsPlaceOnTheStoredImage) {
  // 1000 x 500 pixels at 300 dpi: 240 x 120 points, 0.24 points a pixel.
  const double across = 1000, down = 500;
  struct TurnCase {
    int quarters;
    const char* frame;
    // Where the word's centre, at (130, 60) on the page as shown, lies on
    // the stored image, in pixels.
    double stored_x, stored_y;
  };
  const TurnCase cases[] = {
      {0, "", 130, 60},
      {1, "q 0 1 -1 0 240 0 cm\n", 60, down - 130},
      {2, "q -1 0 0 -1 240 120 cm\n", across - 130, down - 60},
      {3, "q 0 -1 1 0 0 120 cm\n", across - 60, 130},
  };
  static const std::regex frame_line(R"(q (\S+) (\S+) (\S+) (\S+) (\S+) (\S+) cm\n)");
  for (const TurnCase& c : cases) {
    SCOPED_TRACE(c.quarters);
    auto record = page_with({{"up", 100, 50, 60, 20}});
    record.quarter_turns = static_cast<std::uint8_t>(c.quarters);
    const std::string content = pdf::page_content(record, 0);
    const auto image_line = content.find("Do Q\n") + 5;
    ASSERT_EQ(content.compare(image_line, std::string_view(c.frame).size(), c.frame), 0) << content;
    EXPECT_TRUE(content.ends_with(c.quarters == 0 ? "ET\n" : "ET\nQ\n")) << content;
    const auto shown = shown_words(content);
    ASSERT_EQ(shown.size(), 1u) << content;
    // The box centre in the frame of the page as shown (points, origin at
    // its lower left corner), whose height is the stored width when sideways.
    const double shown_top = c.quarters % 2 ? across * kScale : kImageTop;
    const double u = shown[0].e + 60 * kScale / 2;
    const double v = shown[0].f - pdf::kGlyphDescent / 1000.0 * shown[0].size + 20 * kScale / 2;
    EXPECT_NEAR(u, 130 * kScale, 0.01);
    EXPECT_NEAR(v, shown_top - 60 * kScale, 0.01);
    double a = 1, b = 0, cc = 0, d = 1, e = 0, f = 0;
    std::smatch m;
    if (std::regex_search(content, m, frame_line)) {
      a = std::stod(m[1]), b = std::stod(m[2]), cc = std::stod(m[3]), d = std::stod(m[4]);
      e = std::stod(m[5]), f = std::stod(m[6]);
    }
    const double x = a * u + cc * v + e;
    const double y = b * u + d * v + f;
    EXPECT_NEAR(x / kScale, c.stored_x, 0.05);
    EXPECT_NEAR((kImageTop - y) / kScale, c.stored_y, 0.05);
  }
}

struct BoxCase {
  const char* name;
  double degrees;
  pdf::PageWord given;
  pdf::PageWord expected;
};

TEST(StraightenedToPage, MovesTheBoxCentreBackWhereItCameFrom) {
  // 1001 x 501 pixels: the centre of turning is pixel (500, 250).
  const BoxCase cases[] = {
      {"level", 0, {"a", 10, 20, 30, 40}, {"a", 10, 20, 30, 40}},
      {"half turn", 180, {"a", 10, 20, 30, 40}, {"a", 961, 441, 30, 40}},
      // The straightened pixel (600, 250) shows the page's (500 + 100 cos a, 250 - 100 sin a).
      {"quarter turn", 90, {"a", 590, 240, 21, 21}, {"a", 490, 140, 21, 21}},
      {"centre stays", 7, {"a", 490, 240, 21, 21}, {"a", 490, 240, 21, 21}},
  };
  for (const BoxCase& c : cases) {
    const pdf::PageWord got = pdf::straightened_to_page(c.given, c.degrees, 1001, 501);
    EXPECT_EQ(got.text, c.expected.text) << c.name;
    EXPECT_NEAR(got.left, c.expected.left, 1e-9) << c.name;
    EXPECT_NEAR(got.top, c.expected.top, 1e-9) << c.name;
    EXPECT_EQ(got.width, c.expected.width) << c.name;
    EXPECT_EQ(got.height, c.expected.height) << c.name;
  }
}

}  // namespace
