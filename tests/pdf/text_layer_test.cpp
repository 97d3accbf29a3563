/*
 * Table-driven tests of three text-layer helpers. to_win_ansi turns UTF-8 into one byte per
 * character and writes '?' for characters and malformed input without a byte. escape_literal
 * backslash-escapes parentheses, backslashes and line breaks. has_visible_text treats Unicode
 * white space as blank.
 */
#include "pdf/text_layer.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Conversion {
  const char* name;
  std::string utf8;
  std::string win_ansi;
};

class ToWinAnsi : public testing::TestWithParam<Conversion> {};

TEST_P(ToWinAnsi, MapsEachCharacterToOneByte) {
  EXPECT_EQ(pdf::to_win_ansi(GetParam().utf8), GetParam().win_ansi);
}

// The lambda names each instance after Conversion::name, so every name must be a valid test name
// made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Characters, ToWinAnsi,
    testing::Values(
        Conversion{"Ascii", "Invoice No. 42 ~", "Invoice No. 42 ~"},
        Conversion{"CurlyQuotes", "\u2018a\u2019 \u201Cb\u201D",
                   "\x91"
                   "a\x92 \x93"
                   "b\x94"},
        Conversion{"DashesBulletEllipsis", "\u2013\u2014\u2022\u2026", "\x96\x97\x95\x85"},
        Conversion{"Latin1", "Gr\u00FC\u00DFe \u00E9\u00A1\u00FF",
                   "Gr\xFC\xDF"
                   "e \xE9\xA1\xFF"},
        Conversion{"SpacesAndBreaks", "a\tb\u00A0c\nd\re", "a b c\nd\re"},
        Conversion{"EuroAndCjk", "5 \u20AC \u4E2D\u6587", "5 ? ??"},
        Conversion{"ControlCharacters", std::string("a\0b\x1B\x7F", 5) + "\u0085\u009F", "a?b????"},
        Conversion{"Emoji", "ok \U0001F600", "ok ?"},
        // Each malformed byte is one unreadable character.
        Conversion{"StrayContinuation",
                   "a\x80"
                   "b",
                   "a?b"},
        Conversion{"TruncatedSequence", "a\xE2\x80", "a?"},
        Conversion{"Overlong", "\xC0\xAF", "??"}, Conversion{"Surrogate", "\xED\xA0\x80", "???"}),
    [](const auto& info) { return info.param.name; });

TEST(EscapeLiteral, EscapesDelimitersBackslashAndLineBreaks) {
  EXPECT_EQ(pdf::escape_literal("a(b)c\\d"), "a\\(b\\)c\\\\d");
  EXPECT_EQ(pdf::escape_literal("one\ntwo\r\nthree"), "one\\ntwo\\r\\nthree");
  // Bytes above 0x7F pass through without escaping.
  EXPECT_EQ(pdf::escape_literal("\x93q\x94 \x85"), "\x93q\x94 \x85");
}

struct Blankness {
  std::string text;
  bool visible;
};

class HasVisibleText : public testing::TestWithParam<Blankness> {};

TEST_P(HasVisibleText, IgnoresUnicodeWhiteSpaceOnly) {
  EXPECT_EQ(pdf::has_visible_text(GetParam().text), GetParam().visible) << GetParam().text;
}

// U+00A0, U+2003, U+3000 and U+2028 count as blank, but a lone invalid byte such as \xFF counts as
// visible.
INSTANTIATE_TEST_SUITE_P(Texts, HasVisibleText,
                         testing::Values(Blankness{"", false}, Blankness{" \t\n\r\v\f", false},
                                         Blankness{"\u00A0\u2003\u3000\u2028", false},
                                         Blankness{"  x  ", true}, Blankness{"\u20AC", true},
                                         Blankness{"\xFF", true}));

}  // namespace
