#include "text/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace text::utf8 {
namespace {

TEST(Utf8, ValidityIsStrict) {
  struct Case {
    std::string bytes;
    bool valid;
  };
  const Case cases[] = {
      {"", true},
      {"Caf\xc3\xa9", true},
      {"\xe2\x82\xac", true},          // euro sign
      {"\xf0\x9f\x96\xa8", true},      // printer emoji
      {"\xc0\xaf", false},             // overlong "/"
      {"\xe0\x80\xaf", false},         // overlong three-byte form
      {"\xf0\x80\x80\xaf", false},     // overlong four-byte form
      {"\xed\xa0\x80", false},         // surrogate U+D800
      {"\xf4\x90\x80\x80", false},     // beyond U+10FFFF
      {"\x80", false},                 // stray continuation
      {"\xe2\x82", false},             // truncated
      {"Caf\xe9", false},              // Latin-1
      {std::string("a\0b", 3), true},  // a NUL is a character
  };
  for (const auto& c : cases) EXPECT_EQ(is_valid(c.bytes), c.valid) << c.bytes;
}

TEST(Utf8, EachMaximalInvalidSubpartBecomesOneReplacement) {
  EXPECT_EQ(replace_invalid("Caf\xe9!"), "Caf\xef\xbf\xbd!");
  // A truncated three-byte sequence is one subpart; the byte after it stays.
  EXPECT_EQ(replace_invalid("\xe2\x82x"), "\xef\xbf\xbdx");
  // An overlong lead is invalid on its own, and so is its continuation.
  EXPECT_EQ(replace_invalid("\xc0\xaf"), "\xef\xbf\xbd\xef\xbf\xbd");
  EXPECT_EQ(replace_invalid("ok \xe2\x82\xac"), "ok \xe2\x82\xac");
}

TEST(Utf8, DecodesScalarValuesAndMovesPastThem) {
  const std::string text = "a\xc3\xa9\xe2\x82\xac\xf0\x9f\x96\xa8";
  std::size_t pos = 0;
  EXPECT_EQ(decode_next(text, pos), U'a');
  EXPECT_EQ(decode_next(text, pos), U'\u00e9');
  EXPECT_EQ(decode_next(text, pos), U'\u20ac');
  EXPECT_EQ(decode_next(text, pos), U'\U0001f5a8');
  EXPECT_EQ(pos, text.size());
}

TEST(Utf8, AppendWritesEveryLengthAndReplacesWhatIsNoScalar) {
  std::string out;
  for (const char32_t c : {U'a', U'\u00e9', U'\u20ac', U'\U0001f5a8'}) append(out, c);
  EXPECT_EQ(out, "a\xc3\xa9\xe2\x82\xac\xf0\x9f\x96\xa8");
  std::string replaced;
  append(replaced, 0xd800);
  append(replaced, 0x110000);
  EXPECT_EQ(replaced, "\xef\xbf\xbd\xef\xbf\xbd");
}

TEST(Utf8, CutCountsCharactersNotBytes) {
  EXPECT_EQ(cut("\xc3\xa9t\xc3\xa9", 2), "\xc3\xa9t");
  EXPECT_EQ(cut("short", 320), "short");
  EXPECT_EQ(cut("", 3), "");
  EXPECT_EQ(cut("\xff\xffz", 2), "\xff\xff");
}

}  // namespace
}  // namespace text::utf8

#include "text/space.h"

namespace text {
namespace {

TEST(Space, BlankMeansOnlyWhiteSpace) {
  EXPECT_TRUE(is_blank(""));
  EXPECT_TRUE(is_blank(" \t\n\r"));
  EXPECT_TRUE(is_blank("\xc2\xa0\xe3\x80\x80"));  // no-break and ideographic spaces
  EXPECT_FALSE(is_blank("  a  "));
  EXPECT_FALSE(is_blank("\xff"));
}

}  // namespace
}  // namespace text
