/*
 * Tests three plain rules: which language codes are accepted, how recognized words are joined into
 * plain text, and the status sentence shown for each outcome of recognition.
 */
#include <string>

#include <gtest/gtest.h>

#include "ocr/language.h"
#include "ocr/plain_text.h"
#include "ocr/status.h"

namespace ocr {
namespace {

TEST(LanguageCode, FollowsTheCodeRule) {
  struct Case {
    std::string code;
    bool valid;
  };
  // Lengths 1 to 64 pass and 65 fails. A '+' is accepted only between two codes. The string with
  // '\0' is built with an explicit length so the NUL byte stays inside the code instead of ending
  // it.
  const Case cases[] = {
      {"eng", true},
      {"eng+deu", true},
      {"chi_sim", true},
      {"a", true},
      {"9", true},
      {std::string(64, 'a'), true},
      {"", false},
      {std::string(65, 'a'), false},
      {"+eng", false},
      {"eng+", false},
      {"-eng", false},
      {"eng_", false},
      {"en g", false},
      {"eng;rm", false},
      {"../eng", false},
      {"\xc3\xa9ng", false},
      {std::string("en\0g", 4), false},
  };
  for (const Case& c : cases) EXPECT_EQ(is_valid_language_code(c.code), c.valid) << c.code;
}

// Only text, block and line matter to plain_text here. Width and height are set to 1 so the word
// has a non-empty box.
RecognizedWord word(std::string text, std::uint32_t block, std::uint32_t line) {
  RecognizedWord w;
  w.text = std::move(text);
  w.block = block;
  w.line = line;
  w.width = w.height = 1;
  return w;
}

// Words with the same block and line are joined by a space. A change of line or of block starts a
// new line. The result has no trailing line feed, and no words gives an empty string.
TEST(PlainText, JoinsWordsBySpacesAndLinesByLineFeeds) {
  const RecognizedText text{{word("One", 1, 1), word("two", 1, 1), word("three", 1, 2),
                             word("four", 1, 2), word("Next", 2, 1)},
                            "eng"};
  EXPECT_EQ(plain_text(text), "One two\nthree four\nNext");
  EXPECT_EQ(plain_text(RecognizedText{{}, "eng"}), "");
  EXPECT_EQ(plain_text(RecognizedText{{word("Solo", 1, 1)}, "eng"}), "Solo");
}

// The word count is printed as it is, with "words" even for one word. The failure message ("x")
// does not appear in the status sentence.
TEST(ScanStatusText, WordsEachOutcome) {
  using Outcome = std::expected<RecognizedText, RecognitionError>;
  EXPECT_EQ(scan_status_text(Outcome(RecognizedText{{word("a", 1, 1)}, "eng"})),
            "Recognized 1 words.");
  EXPECT_EQ(scan_status_text(Outcome(RecognizedText{{}, "eng"})),
            "No text was found on this page.");
  EXPECT_EQ(scan_status_text(Outcome(std::unexpected(EngineNotInstalled{}))),
            "Text recognition is not installed; the scanned page is still ready.");
  EXPECT_EQ(scan_status_text(Outcome(std::unexpected(EngineFailed{"x"}))),
            "Text could not be recognized; the scanned page is still ready.");
}

}  // namespace
}  // namespace ocr
