#include "widgets/sheet_view.h"

#include <QPainter>
#include <algorithm>

#include "palette.h"

namespace toolkit_qt::detail {

namespace {

// The unprintable border most printers keep, as a share of the shorter side.
constexpr qreal kMarginShare = 0.05;
// Room the sheet leaves in the scrolling area's height for what is shown
// with it: a card's title above it, its caption and a line or two below.
constexpr int kRoomAround = 100;
// The edge and shadow drawn around the sheet.
constexpr int kEdge = 8;

}  // namespace

SheetView::SheetView(QImage page, QSizeF sheet, QWidget* parent)
    : QWidget(parent), page_(std::move(page), [this] { update(); }), sheet_(sheet), visible_(this) {
  if (sheet_.width() <= 0 || sheet_.height() <= 0) sheet_ = QSizeF(210, 297);
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
}

int SheetView::heightForWidth(int width) const {
  const int natural =
      static_cast<int>(std::max(0, width - kEdge) * sheet_.height() / sheet_.width()) + kEdge;
  const int room = visible_.less(kRoomAround, kLeastHeight);
  return std::max(kLeastHeight, std::min(natural, room));
}

void SheetView::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  visible_.find();
}

void SheetView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  const QSizeF room = QSizeF(size()) - QSizeF(kEdge, kEdge);
  QRectF sheet(QPointF(0, 0), sheet_.scaled(room, Qt::KeepAspectRatio));
  sheet.moveCenter(QRectF(rect()).center());
  // A shadow and a darker edge set the white sheet off a white card.
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0, 0, 0, 30));
  painter.drawRect(sheet.translated(2, 3));
  painter.setBrush(Qt::white);
  painter.setPen(QPen(colors::kSecondary, 1));
  painter.drawRect(sheet);
  const QImage& page = page_.image();
  if (page.isNull()) return;
  const qreal margin = std::min(sheet.width(), sheet.height()) * kMarginShare;
  const QRectF printable = sheet.adjusted(margin, margin, -margin, -margin);
  QRectF target(QPointF(0, 0), QSizeF(page.size()).scaled(printable.size(), Qt::KeepAspectRatio));
  target.moveCenter(printable.center());
  page_.draw(painter, target, devicePixelRatioF());
}

}  // namespace toolkit_qt::detail
