#include "widgets/page_sketch.h"

#include <QPainter>

#include "palette.h"

namespace toolkit_qt::detail {

PageSketch::PageSketch(QImage page, QWidget* parent) : QWidget(parent), page_(std::move(page)) {
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void PageSketch::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // The insets leave room for the shadow, which is drawn offset by (1, 2).
  const QRectF sheet = QRectF(rect()).adjusted(2, 1, -3, -4);
  // A soft shadow lifts the sheet off the card.
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0, 0, 0, 22));
  painter.drawRoundedRect(sheet.translated(1, 2), 3, 3);
  painter.setBrush(Qt::white);
  painter.setPen(QPen(colors::kBorder, 1));
  painter.drawRoundedRect(sheet, 3, 3);

  const QRectF inner = sheet.adjusted(10, 12, -10, -12);
  if (!page_.isNull()) {
    // The page is fitted to the sheet less 2 px on each side, not to the inner text area.
    QSizeF fitted = QSizeF(page_.size()).scaled(sheet.size() - QSizeF(4, 4), Qt::KeepAspectRatio);
    QRectF target(QPointF(0, 0), fitted);
    target.moveCenter(sheet.center());
    painter.drawImage(target, page_);
    return;
  }
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0xd5, 0xda, 0xe1));
  painter.drawRoundedRect(QRectF(inner.left(), inner.top(), inner.width() * 0.6, 6), 2, 2);
  const qreal widths[] = {1.0, 0.92, 0.97, 0.7, 1.0, 0.85, 0.95, 0.55};
  qreal y = inner.top() + 16;
  painter.setBrush(QColor(0xe3, 0xe7, 0xec));
  for (qreal share : widths) {
    // Bars stop once the next would pass the inner bottom. At the hinted 96 × 124, the inner area
    // runs from 13 to 108, so all eight bars fit, at y = 29 to 99.
    if (y + 4 > inner.bottom()) break;
    painter.drawRoundedRect(QRectF(inner.left(), y, inner.width() * share, 4), 2, 2);
    y += 10;
  }
}

}  // namespace toolkit_qt::detail
