/*
 * Checks the text preview's layout helpers: first_page_lines turns raw bytes into the printable
 * lines of a first page, and text_page sizes that page for a box.
 */
#include "text_layout.h"

#include <gtest/gtest.h>

namespace thumbnail::detail {
namespace {

// The small default page of 10 columns and 4 lines makes wrapping and the end of the page show up
// within a few bytes.
std::vector<QString> lines_of(const QByteArray& bytes, int columns = 10, int lines = 4) {
  return first_page_lines(bytes, columns, lines);
}

TEST(TextLayout, LinesWrapStopAndStayPrintable) {
  struct Case {
    const char* what;
    QByteArray bytes;
    std::vector<QString> lines;
  };
  // Forty-five x's wrap into lines of 10, 10, 10, 10 and 5, and only the first four fit the page.
  const std::vector<Case> cases = {
      {"plain lines", "one\ntwo\r\nthree", {"one", "two", "three"}},
      {"a long line wraps", "abcdefghijklmno", {"abcdefghij", "klmno"}},
      {"tabs stop every 8 columns", "a\tb", {"a       b"}},
      {"only the first page", "1\n2\n3\n4\n5\n6", {"1", "2", "3", "4"}},
      {"wrapping counts toward the page",
       QByteArray(45, 'x'),
       {QString(10, 'x'), QString(10, 'x'), QString(10, 'x'), QString(10, 'x')}},
      {"a form feed ends the page", "first\fsecond", {"first"}},
      {"control characters are blanks",
       QByteArray("a\x01"
                  "b\x1b",
                  4),
       {"a b "}},
      {"a byte order mark is not shown", "\xef\xbb\xbfhello", {"hello"}},
      {"bytes that are not UTF-8",
       "ok \xff\xfe!",
       {QString::fromUtf8("ok \xef\xbf\xbd\xef\xbf\xbd!")}},
      {"empty lines count", "\n\nx", {"", "", "x"}},
  };
  for (const auto& c : cases) EXPECT_EQ(lines_of(c.bytes), c.lines) << c.what;
}

TEST(TextLayout, ThePageIsA4WithEightyColumns) {
  const TextPage page = text_page(720);
  EXPECT_EQ(page.height, 720);
  EXPECT_EQ(page.width, 509);
  EXPECT_EQ(page.columns, 80);
  EXPECT_GT(page.lines, 40);
  EXPECT_LE(page.margin * 2 + page.lines * page.line_height, 720.0);
  // A full page at four bytes per column plus one per line must stay below kTextPageBytes.
  EXPECT_LT(qint64{page.lines} * page.columns * 4 + page.lines, kTextPageBytes);
}

}  // namespace
}  // namespace thumbnail::detail
