#include "text_layout.h"

#include <QList>
#include <algorithm>
#include <cmath>
#include <utility>

namespace thumbnail::detail {

namespace {

constexpr int kColumns = 80;
constexpr int kTabStop = 8;
// The advance of a monospace glyph in ems (DejaVu Sans Mono and its kin).
constexpr double kAdvancePerEm = 0.6;
constexpr double kLineSpacing = 1.2;

// Adds one character of a logical line, wrapping to a new visual line when
// the current one is full. Returns false once the page is full.
bool add_character(std::vector<QString>& page, QString& line, char32_t character, int columns,
                   int lines) {
  if (character == U'\t') {
    const auto spaces = kTabStop - line.size() % kTabStop;
    for (qsizetype index = 0; index < spaces; ++index) {
      if (!add_character(page, line, U' ', columns, lines)) return false;
    }
    return true;
  }
  if (line.size() >= columns) {
    page.push_back(std::exchange(line, QString()));
    if (static_cast<int>(page.size()) >= lines) return false;
  }
  // Control characters have no glyph worth showing.
  if (character < 0x20 || character == 0x7f) character = U' ';
  line += QString::fromUcs4(&character, 1);
  return true;
}

}  // namespace

TextPage text_page(std::uint32_t size) {
  TextPage page;
  page.height = static_cast<int>(size);
  page.width = std::max(1, static_cast<int>(std::lround(size * 210.0 / 297.0)));
  page.margin = page.width * 0.06;
  page.columns = kColumns;
  page.cell_width = (page.width - 2 * page.margin) / kColumns;
  page.line_height = page.cell_width / kAdvancePerEm * kLineSpacing;
  page.lines = std::max(1, static_cast<int>((page.height - 2 * page.margin) / page.line_height));
  return page;
}

std::vector<QString> first_page_lines(const QByteArray& bytes, int columns, int lines) {
  std::vector<QString> page;
  QString line;
  const QList<uint> characters = QString::fromUtf8(bytes).toUcs4();
  for (qsizetype index = 0; index < characters.size(); ++index) {
    const auto character = static_cast<char32_t>(characters[index]);
    if (index == 0 && character == U'\ufeff') continue;
    if (character == U'\r') continue;
    if (character == U'\f') break;
    if (character == U'\n') {
      page.push_back(std::exchange(line, QString()));
      if (static_cast<int>(page.size()) >= lines) return page;
      continue;
    }
    if (!add_character(page, line, character, columns, lines)) return page;
  }
  if (!line.isEmpty()) page.push_back(line);
  return page;
}

}  // namespace thumbnail::detail
