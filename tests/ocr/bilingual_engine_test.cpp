// Reading a page in two languages with the real engine: together they read
// what neither reads alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "engine_environment.h"
#include "ocr/languages.h"
#include "ocr/recognize.h"
#include "rendered_page.h"

namespace ocr {
namespace {

class BilingualPage : public testing::EngineEnvironment {};

TEST_F(BilingualPage, TheInstalledLanguagesAreListed) {
  auto codes = installed_languages();
  ASSERT_TRUE(codes.has_value()) << kind_name(codes.error());
  for (const char* code : {"eng", "deu", "fra", "spa"}) {
    EXPECT_NE(std::find(codes->begin(), codes->end(), code), codes->end()) << code;
  }
  EXPECT_EQ(std::find(codes->begin(), codes->end(), "osd"), codes->end());
}

// English with French loan words (the English pack reads "é", the German
// one does not) and German with its own letters (which only the German
// pack reads). Lines are Latin-1 for the renderer; words are UTF-8.
const std::vector<std::string> kLines = {
    "The caf\xe9 served a pur\xe9"
    "e with the entr\xe9"
    "e.",
    "Her r\xe9sum\xe9 listed the soir\xe9"
    "e and the matin\xe9"
    "e.",
    "Die Gr\xf6\xdf"
    "e der Stra\xdf"
    "e ist sch\xf6n.",
    "M\xfc"
    "de F\xfc\xdf"
    "e laufen \xfc"
    "ber hei\xdf"
    "e Br\xfc"
    "cken.",
};
const std::vector<std::string> kWords = {
    "caf\xc3\xa9",
    "pur\xc3\xa9"
    "e",
    "r\xc3\xa9sum\xc3\xa9",
    "soir\xc3\xa9"
    "e",
    "Gr\xc3\xb6\xc3\x9f"
    "e",
    "Stra\xc3\x9f"
    "e",
    "sch\xc3\xb6n.",
    "M\xc3\xbc"
    "de",
    "F\xc3\xbc\xc3\x9f"
    "e",
    "\xc3\xbc"
    "ber",
    "hei\xc3\x9f"
    "e",
};

std::size_t words_read(const RecognizedText& text) {
  return static_cast<std::size_t>(std::count_if(kWords.begin(), kWords.end(), [&](const auto& w) {
    return std::any_of(text.words.begin(), text.words.end(),
                       [&](const RecognizedWord& read) { return read.text == w; });
  }));
}

TEST_F(BilingualPage, TwoLanguagesReadItBetterThanEitherAlone) {
  const auto page = testing::render_text_page(kLines, root_);
  ASSERT_TRUE(page.has_value());
  std::map<std::string, std::size_t> read;
  for (const char* code : {"eng", "deu", "eng+deu"}) {
    auto text = recognize(*page, code);
    ASSERT_TRUE(text.has_value()) << code << ": " << kind_name(text.error());
    read[code] = words_read(*text);
  }
  EXPECT_GT(read["eng+deu"], read["eng"]);
  EXPECT_GT(read["eng+deu"], read["deu"]);
  EXPECT_GE(read["eng+deu"], kWords.size() - 1) << "of " << kWords.size();
}

}  // namespace
}  // namespace ocr
