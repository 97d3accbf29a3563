/*
 * Tests parse_tsv on tesseract's TSV output. It checks which lines are kept or silently dropped,
 * how each field is read, how confidence is scaled, the reading-order sort, and the size limits.
 * Every row starts from Row's valid defaults, and one() changes a single field and puts the header
 * in front.
 */
#include "ocr/tsv.h"

#include <cmath>
#include <string>

#include <gtest/gtest.h>

namespace ocr {
namespace {

constexpr const char* kHeader =
    "level\tpage_num\tblock_num\tpar_num\tline_num\tword_"
    "num\tleft\ttop\twidth\theight\tconf\ttext\n";

// The defaults describe one valid word row. str() joins the twelve fields with tabs and ends the
// row with a line feed.
struct Row {
  std::string level = "5", page = "1", block = "1", paragraph = "1", line = "1", word = "1";
  std::string left = "10", top = "20", width = "30", height = "40", conf = "90", text = "word";
  std::string str() const {
    return level + "\t" + page + "\t" + block + "\t" + paragraph + "\t" + line + "\t" + word +
           "\t" + left + "\t" + top + "\t" + width + "\t" + height + "\t" + conf + "\t" + text +
           "\n";
  }
};

template <typename Edit>
std::string one(Edit edit) {
  Row row;
  edit(row);
  return kHeader + row.str();
}

std::vector<std::string> texts(const RecognizedText& t) {
  std::vector<std::string> out;
  for (const auto& w : t.words) out.push_back(w.text);
  return out;
}

TEST(ParseTsv, SkipsOrKeepsEachLineByItsFields) {
  struct Case {
    const char* name;
    std::string input;
    std::vector<std::string> words;
  };
  // 4097 bytes is one over the longest text kept; big.substr(1) gives the 4096-byte case that is
  // still accepted.
  const std::string big(4097, 'x');
  // The first line is skipped whatever it holds. The level must be exactly "5". Numbers may carry
  // a leading '+', but not '-', spaces, an empty field or a lone '+', and must fit in 32 bits.
  // Width and height must be non-zero. Confidence must be a finite number that is not -1. Text is
  // trimmed of Unicode space, and a row is dropped if its text is empty after trimming or longer
  // than 4096 bytes.
  const Case cases[] = {
      {"empty output", "", {}},
      {"header only", kHeader, {}},
      {"plain word", one([](Row&) {}), {"word"}},
      {"13 or more parts keep tabs in the text",
       one([](Row& r) { r.text = " a\tb\tc "; }),
       {"a\tb\tc"}},
      {"text trimmed of Unicode space", one([](Row& r) { r.text = "\u00a0 Hi\u3000"; }), {"Hi"}},
      {"text of only space", one([](Row& r) { r.text = " \u2003 "; }), {}},
      {"missing text field", kHeader + std::string("5\t1\t1\t1\t1\t1\t1\t1\t1\t1\t90\n"), {}},
      {"line, not word", one([](Row& r) { r.level = "4"; }), {}},
      {"level '5 '", one([](Row& r) { r.level = "5 "; }), {}},
      {"level 05", one([](Row& r) { r.level = "05"; }), {}},
      {"level +5", one([](Row& r) { r.level = "+5"; }), {}},
      {"page +3 reads as 3", one([](Row& r) { r.page = "+3"; }), {"word"}},
      {"page -3", one([](Row& r) { r.page = "-3"; }), {}},
      {"page with leading space", one([](Row& r) { r.page = " 3"; }), {}},
      {"empty page", one([](Row& r) { r.page = ""; }), {}},
      {"lone plus", one([](Row& r) { r.block = "+"; }), {}},
      {"width 0", one([](Row& r) { r.width = "0"; }), {}},
      {"height 0", one([](Row& r) { r.height = "0"; }), {}},
      {"left at the top of the range",
       one([](Row& r) {
         // 4294967294 + 1 = 4294967295, the largest 32-bit value, so the box still fits.
         r.left = "4294967294";
         r.width = "1";
       }),
       {"word"}},
      {"left + width overflows",
       one([](Row& r) {
         // 4294967295 + 1 needs 33 bits, so the row is dropped rather than wrapped.
         r.left = "4294967295";
         r.width = "1";
       }),
       {}},
      {"top + height overflows",
       one([](Row& r) {
         r.top = "4294967295";
         r.height = "1";
       }),
       {}},
      {"number beyond 32 bits", one([](Row& r) { r.word = "4294967296"; }), {}},
      {"confidence -1", one([](Row& r) { r.conf = "-1"; }), {}},
      {"confidence text", one([](Row& r) { r.conf = "high"; }), {}},
      {"confidence nan", one([](Row& r) { r.conf = "nan"; }), {}},
      {"confidence inf", one([](Row& r) { r.conf = "inf"; }), {}},
      {"raw text of 4097 bytes", one([&](Row& r) { r.text = big; }), {}},
      {"raw text of 4096 bytes", one([&](Row& r) { r.text = big.substr(1); }), {big.substr(1)}},
      {"CRLF line ends", std::string("h\r\n") + "5\t1\t1\t1\t1\t1\t1\t1\t1\t1\t90\tA\r\n", {"A"}},
      {"last line without line feed",
       std::string(kHeader) + "5\t1\t1\t1\t1\t1\t1\t1\t1\t1\t90\tB",
       {"B"}},
      {"header skipped whatever it holds", Row{}.str() + Row{}.str(), {"word"}},
  };
  // A bad line is dropped, not reported: every input here still parses successfully, and the
  // language passed in is copied to the result.
  for (const Case& c : cases) {
    auto parsed = parse_tsv(c.input, "eng");
    ASSERT_TRUE(parsed.has_value()) << c.name;
    EXPECT_EQ(texts(*parsed), c.words) << c.name;
    EXPECT_EQ(parsed->language, "eng") << c.name;
  }
}

TEST(ParseTsv, ReadsEveryFieldAndScalesConfidence) {
  struct Case {
    const char* conf;
    float expected;
  };
  // Confidence is divided by 100 and clamped to [0, 1]: 95.5 gives 0.955, 150 gives 1, and
  // exponent form is read, so 1e1 gives 0.1. Both "-0" and "0" must give positive zero, which the
  // signbit check below confirms.
  for (const Case& c : {Case{"95.5", 0.955f}, Case{"150", 1.0f}, Case{"-0", 0.0f}, Case{"0", 0.0f},
                        Case{"1e1", 0.1f}}) {
    auto parsed = parse_tsv(one([&](Row& r) {
                              r.conf = c.conf;
                              r.page = "2";
                              r.block = "3";
                              r.paragraph = "4";
                              r.line = "5";
                              r.word = "6";
                            }),
                            "deu");
    ASSERT_TRUE(parsed.has_value()) << c.conf;
    ASSERT_EQ(parsed->words.size(), 1u) << c.conf;
    const RecognizedWord& w = parsed->words[0];
    EXPECT_FLOAT_EQ(w.confidence, c.expected) << c.conf;
    EXPECT_FALSE(std::signbit(w.confidence)) << c.conf;
    // Field order in the aggregate: text, left, top, width, height, confidence, page, block,
    // paragraph, line, word. The confidence is taken from w itself because it was checked
    // separately above.
    EXPECT_EQ((RecognizedWord{"word", 10, 20, 30, 40, w.confidence, 2, 3, 4, 5, 6}), w);
  }
}

TEST(ParseTsv, SortsByReadingOrderAndKeepsEqualKeysInOutputOrder) {
  auto row = [](const char* block, const char* line, const char* word, const char* text) {
    Row r;
    r.block = block;
    r.line = line;
    r.word = word;
    r.text = text;
    return r.str();
  };
  // The expected order sorts by block, then line, then word, with block numbers compared as
  // numbers, so block 10 comes after block 2. "first" and "twin" have equal keys and keep the
  // order they had in the input.
  const std::string input = kHeader + row("2", "1", "1", "later") + row("1", "2", "1", "second") +
                            row("1", "1", "1", "first") + row("1", "1", "1", "twin") +
                            row("10", "1", "1", "last");
  auto parsed = parse_tsv(input, "eng");
  ASSERT_TRUE(parsed.has_value());
  EXPECT_EQ(texts(*parsed), (std::vector<std::string>{"first", "twin", "second", "later", "last"}));
}

// 250,000 words is the most allowed and one more row is an error. Input longer than 16,777,216
// bytes is refused before any line is read. An invalid language fails even when the input holds
// only the header.
TEST(ParseTsv, EnforcesItsLimits) {
  std::string many = kHeader;
  const std::string line = Row{}.str();
  for (int i = 0; i < 250'000; ++i) many += line;
  auto at_limit = parse_tsv(many, "eng");
  ASSERT_TRUE(at_limit.has_value());
  EXPECT_EQ(at_limit->words.size(), 250'000u);

  many += line;
  auto over = parse_tsv(many, "eng");
  ASSERT_FALSE(over.has_value());
  EXPECT_EQ(std::get<EngineFailed>(over.error()).message, "OCR returned too many words");

  std::string huge = kHeader;
  huge.resize(16'777'217, 'x');
  auto too_long = parse_tsv(huge, "eng");
  ASSERT_FALSE(too_long.has_value());
  EXPECT_EQ(std::get<EngineFailed>(too_long.error()).message,
            "OCR output exceeded the safety limit");

  EXPECT_TRUE(std::holds_alternative<InvalidLanguage>(parse_tsv(kHeader, "eng+").error()));
}

}  // namespace
}  // namespace ocr
