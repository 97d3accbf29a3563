// recognize() with the real tesseract program and its language packs.
#include <algorithm>
#include <set>

#include <gtest/gtest.h>

#include "engine_environment.h"
#include "imaging/luma.h"
#include "ocr/recognize.h"
#include "ocr/skew.h"
#include "rendered_page.h"

namespace ocr {
namespace {

// All three lines go onto one rendered page, which every English test here uses.
const std::vector<std::string> kEnglish = {
    "The quick brown fox jumps over the lazy dog.",
    "Printing and scanning should simply work.",
    "Every scanned page is read by the engine.",
};
// Recognized words are compared whole, so "engine." keeps the full stop that ends the third line.
const std::vector<std::string> kEnglishWords = {
    "quick", "brown", "jumps", "lazy", "Printing", "scanning", "simply", "scanned", "engine."};

// A set drops order and duplicates, so the tests check only whether each word was read.
std::set<std::string> words_of(const RecognizedText& text) {
  std::set<std::string> out;
  for (const auto& w : text.words) out.insert(w.text);
  return out;
}

// Returns the expected words that were not found, in their listed order. An empty result means
// every word was read, and on failure gtest prints the words that were missed.
std::vector<std::string> missing(const std::set<std::string>& found,
                                 const std::vector<std::string>& expected) {
  std::vector<std::string> out;
  for (const auto& w : expected)
    if (!found.contains(w)) out.push_back(w);
  return out;
}

class RecognizeWithEngine : public testing::EngineEnvironment {
 protected:
  std::optional<imaging::RgbaImage> render(const std::vector<std::string>& lines) {
    return testing::render_text_page(lines, root_);
  }
};

TEST_F(RecognizeWithEngine, ReadsAnEnglishPage) {
  const auto page = render(kEnglish);
  ASSERT_TRUE(page.has_value());
  auto text = recognize(*page, "eng");
  ASSERT_TRUE(text.has_value()) << kind_name(text.error());
  EXPECT_EQ(missing(words_of(*text), kEnglishWords), std::vector<std::string>{});
  // Each word box must lie inside the page: its right edge (left + width) is at most the page
  // width, and its bottom edge (top + height) at most the page height.
  for (const auto& w : text->words) {
    EXPECT_LE(w.left + w.width, page->width);
    EXPECT_LE(w.top + w.height, page->height);
  }
  EXPECT_TRUE(temp_dir_is_empty());
}

TEST_F(RecognizeWithEngine, ReadsAGermanPageWithItsLetters) {
  // Latin-1: "Größe", "Straße", "über", "Äpfel"
  const auto page =
      render({"Die Gr\xf6\xdf"
              "e der Stra\xdf"
              "e",
              "\xfc"
              "ber alle \xc4pfel"});
  ASSERT_TRUE(page.has_value());
  auto text = recognize(*page, "deu");
  ASSERT_TRUE(text.has_value()) << kind_name(text.error());
  // The page was set from Latin-1 bytes, but the words must come back as UTF-8: ö is 0xF6 in the
  // page source and C3 B6 here.
  EXPECT_EQ(missing(words_of(*text), {"Gr\xc3\xb6\xc3\x9f"
                                      "e",
                                      "Stra\xc3\x9f"
                                      "e",
                                      "\xc3\xbc"
                                      "ber",
                                      "\xc3\x84pfel"}),
            std::vector<std::string>{});
  EXPECT_EQ(text->language, "deu");
  EXPECT_TRUE(temp_dir_is_empty());
}

TEST_F(RecognizeWithEngine, ReadsATiltedCopyAsWellAsTheLevelPage) {
  const auto page = render(kEnglish);
  ASSERT_TRUE(page.has_value());
  // The tilted copy is grey while the level page is RGBA, so recognize is called with both image
  // types.
  const imaging::GrayImage tilted = rotate(*imaging::to_luma(*page), 2.0);
  ASSERT_TRUE(estimate_skew(tilted).has_value());  // preparation straightens this copy
  auto level = recognize(*page, "eng");
  auto turned = recognize(tilted, "eng");
  ASSERT_TRUE(level.has_value());
  ASSERT_TRUE(turned.has_value()) << kind_name(turned.error());
  // The tilted copy must miss exactly the same expected words as the level page, no more and no
  // fewer.
  EXPECT_EQ(missing(words_of(*turned), kEnglishWords), missing(words_of(*level), kEnglishWords));
  EXPECT_TRUE(temp_dir_is_empty());
}

TEST_F(RecognizeWithEngine, MissingLanguagePackIsAnEngineFailure) {
  // A white 64 × 64 page: the missing language pack has to be reported even when the page holds no
  // text.
  const imaging::GrayImage blank{64, 64, std::vector<std::uint8_t>(64 * 64, 255)};
  auto text = recognize(blank, "xyz");
  ASSERT_FALSE(text.has_value());
  ASSERT_TRUE(std::holds_alternative<EngineFailed>(text.error())) << kind_name(text.error());
  EXPECT_NE(std::get<EngineFailed>(text.error()).message.find("xyz"), std::string::npos);
  EXPECT_TRUE(temp_dir_is_empty());
}

}  // namespace
}  // namespace ocr
