/*
 * Draws the first printed page of a plain-text file as a white A4-shaped image: text_page gives
 * the geometry, first_page_lines splits at most kTextPageBytes of the file into lines, and each
 * line fills one row inside the margins. When a QGuiApplication exists the lines are drawn in a
 * monospace font; otherwise each word becomes a grey bar.
 */
#include <QCoreApplication>
#include <QFont>
#include <QGuiApplication>
#include <QPainter>

#include "renderers.h"
#include "text_layout.h"

namespace thumbnail::detail {

namespace {

// Qt finds fonts through the platform a QGuiApplication sets up; without
// one (a unit test, a command-line tool) text is drawn as a sketch.
bool fonts_available() {
  return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

void draw_lines(QPainter& painter, const TextPage& page, const std::vector<QString>& lines) {
  QFont font(QStringLiteral("DejaVu Sans Mono"));
  font.setStyleHint(QFont::Monospace);
  font.setFixedPitch(true);
  // line_height is the cell's em size times 1.2, so dividing by 1.2 gives that em size back; the
  // floor of 1 pixel keeps a tiny page with a usable font.
  font.setPixelSize(std::max(1, static_cast<int>(page.line_height / 1.2)));
  painter.setFont(font);
  painter.setPen(QColor(20, 20, 20));
  const QRectF area(page.margin, page.margin, page.width - 2 * page.margin,
                    page.height - 2 * page.margin);
  // Clipping keeps a glyph wider than its cell from spilling into the margin.
  painter.setClipRect(area);
  for (std::size_t index = 0; index < lines.size(); ++index) {
    const QRectF row(area.left(), area.top() + static_cast<double>(index) * page.line_height,
                     area.width(), page.line_height);
    painter.drawText(row, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, lines[index]);
  }
}

// Each run of visible characters becomes a grey bar as long as the word.
void sketch_lines(QPainter& painter, const TextPage& page, const std::vector<QString>& lines) {
  const double bar = page.line_height * 0.45;
  for (std::size_t row = 0; row < lines.size(); ++row) {
    const QString& line = lines[row];
    const double top =
        page.margin + static_cast<double>(row) * page.line_height + (page.line_height - bar) / 2;
    qsizetype start = -1;
    // Running up to and including line.size() treats the line's end as a blank, so a word that
    // reaches it is still closed; "ab cd" gives two-cell bars starting at columns 0 and 3.
    for (qsizetype column = 0; column <= line.size(); ++column) {
      const bool blank = column == line.size() || line[column].isSpace();
      if (!blank && start < 0) start = column;
      if (!blank || start < 0) continue;
      painter.fillRect(QRectF(page.margin + static_cast<double>(start) * page.cell_width, top,
                              static_cast<double>(column - start) * page.cell_width, bar),
                       QColor(120, 120, 120));
      start = -1;
    }
  }
}

}  // namespace

QImage render_text(QIODevice& file, std::uint32_t size) {
  const TextPage page = text_page(size);
  const std::vector<QString> lines =
      first_page_lines(file.read(kTextPageBytes), page.columns, page.lines);
  QImage image(page.width, page.height, QImage::Format_RGB32);
  // A null image means the pixels could not be allocated, and generate treats a null result as no
  // picture.
  if (image.isNull()) return {};
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::TextAntialiasing);
  if (fonts_available()) {
    draw_lines(painter, page, lines);
  } else {
    sketch_lines(painter, page, lines);
  }
  return image;
}

}  // namespace thumbnail::detail
