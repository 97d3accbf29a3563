#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>

namespace thumbnail::detail {

// Where text goes on a preview page: an A4 sheet `size` pixels high with a
// margin all round and a grid of fixed-width cells inside it.
struct TextPage {
  int width = 0;
  int height = 0;
  double margin = 0.0;
  double cell_width = 0.0;
  double line_height = 0.0;
  int columns = 0;
  int lines = 0;
};

// The page for a preview of `size` pixels; 80 columns, as text prints.
TextPage text_page(std::uint32_t size);

// The most bytes a page can show: every cell a four-byte character plus a
// line break per line. Reading more would only be thrown away.
inline constexpr qint64 kTextPageBytes = 64 * 1024;

// Splits the start of a text file into the lines of its first printed
// page: lines wrap at `columns`, tabs stop every 8 columns, a form feed
// ends the page, other control characters show as blanks, and bytes that
// are not UTF-8 show as U+FFFD.
std::vector<QString> first_page_lines(const QByteArray& bytes, int columns, int lines);

}  // namespace thumbnail::detail
