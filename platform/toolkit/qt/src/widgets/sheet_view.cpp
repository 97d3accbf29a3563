#include "widgets/sheet_view.h"

#include <QPainter>
#include <algorithm>

#include "palette.h"

namespace toolkit_qt::detail {

namespace {

// The unprintable border most printers keep, as a share of the shorter side.
constexpr qreal kMarginShare = 0.05;

}  // namespace

SheetView::SheetView(QImage page, QSizeF sheet, QWidget* parent)
    : QWidget(parent), page_(std::move(page)), sheet_(sheet) {
  if (sheet_.width() <= 0 || sheet_.height() <= 0) sheet_ = QSizeF(210, 297);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  setFixedHeight(sizeHint().height());
}

void SheetView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  const QSizeF room = QSizeF(size()) - QSizeF(8, 8);
  QRectF sheet(QPointF(0, 0), sheet_.scaled(room, Qt::KeepAspectRatio));
  sheet.moveCenter(QRectF(rect()).center());
  // A shadow and a darker edge set the white sheet off a white card.
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0, 0, 0, 30));
  painter.drawRect(sheet.translated(2, 3));
  painter.setBrush(Qt::white);
  painter.setPen(QPen(colors::kSecondary, 1));
  painter.drawRect(sheet);
  if (page_.isNull()) return;
  const qreal margin = std::min(sheet.width(), sheet.height()) * kMarginShare;
  const QRectF printable = sheet.adjusted(margin, margin, -margin, -margin);
  QRectF target(QPointF(0, 0), QSizeF(page_.size()).scaled(printable.size(), Qt::KeepAspectRatio));
  target.moveCenter(printable.center());
  const qreal ratio = devicePixelRatioF();
  const QSize pixels = (target.size() * ratio).toSize();
  if (scaled_.size() != pixels && !pixels.isEmpty()) {
    scaled_ =
        QPixmap::fromImage(page_.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    scaled_.setDevicePixelRatio(ratio);
  }
  painter.drawPixmap(target.topLeft(), scaled_);
}

}  // namespace toolkit_qt::detail
