/*
 * Shows a page image with a crop frame that the mouse drags and the arrow keys move, kept as
 * fractions from 0 to 1 of the page. Every selection the widget takes passes through normalized,
 * so its edges stay on the page, in order and at least kMinSpan apart. frame_rect maps the
 * fractions onto page_rect, and grip_at maps a point back to an edge, a corner or the inside.
 * on_change_ hears of a key move at once, but of a drag only on release.
 */
#include "widgets/crop_frame.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "palette.h"

namespace toolkit_qt::detail {

namespace {
// Half the hit area of a handle: a finger or an unsteady hand finds it.
constexpr qreal kGripReach = 12.0;
// These are fractions of the page: a key step is 1%, or 10% with Ctrl, and no side may be shorter
// than 5%.
constexpr double kSmallStep = 0.01;
constexpr double kLargeStep = 0.1;
constexpr double kMinSpan = 0.05;
constexpr int kPreferredHeight = 360;
// Room the page leaves in the scrolling area's height: the scrolling
// area's own margins and a little air, so the whole page fits in view.
constexpr int kRoomAround = 72;

// NaN or infinity becomes 0; 1.3 becomes 1.0.
double clamp_unit(double value) { return std::isfinite(value) ? std::clamp(value, 0.0, 1.0) : 0.0; }
}  // namespace

toolkit::CropSelection normalized(toolkit::CropSelection s, double min_span) {
  s.left = clamp_unit(s.left);
  // A non-finite right or bottom becomes 1.0, the far edge, rather than the 0 clamp_unit would
  // give.
  s.right = std::isfinite(s.right) ? clamp_unit(s.right) : 1.0;
  s.top = clamp_unit(s.top);
  s.bottom = std::isfinite(s.bottom) ? clamp_unit(s.bottom) : 1.0;
  if (s.left > s.right) std::swap(s.left, s.right);
  if (s.top > s.bottom) std::swap(s.top, s.bottom);
  // A side that is too short grows from its left or top and is pushed back at 1. For example, left
  // 0.98 and right 0.99 with min_span 0.05 give 0.95 to 1.0.
  if (s.right - s.left < min_span) {
    s.right = std::min(1.0, s.left + min_span);
    s.left = s.right - min_span;
  }
  if (s.bottom - s.top < min_span) {
    s.bottom = std::min(1.0, s.top + min_span);
    s.top = s.bottom - min_span;
  }
  return s;
}

CropFrame::CropFrame(QImage page, toolkit::CropSelection selection, ChangeHandler on_change,
                     QWidget* parent, int quarter_turns)
    : QWidget(parent),
      page_(
          std::move(page), [this] { update(); }, quarter_turns),
      visible_(this),
      selection_(normalized(selection)),
      on_change_(std::move(on_change)) {
  // Move events arrive without a button held, so the cursor can change over a grip.
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  setAccessibleName(QStringLiteral("Crop frame"));
  setAccessibleDescription(QStringLiteral(
      "Arrow keys move the frame; Shift and an arrow moves its right or bottom edge"));
  QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
}

void CropFrame::set_selection(const toolkit::CropSelection& selection) {
  // Ignored during a drag, since each move rebuilds the selection from drag_start_ anyway.
  if (grip_ != kNone) return;
  selection_ = normalized(selection);
  update();
}

QSize CropFrame::sizeHint() const {
  const QSize page = page_.shown_size();
  if (page_.image().isNull() || page.height() == 0) return {kPreferredHeight, kPreferredHeight};
  // Width follows the page's proportions, computed in 64 bits: a 1000 by 1414 page gives 360 ×
  // 1000 / 1414 = 254, which is then kept within 80 to 1200.
  const int width =
      static_cast<int>(static_cast<qint64>(kPreferredHeight) * page.width() / page.height());
  return {std::clamp(width, 80, 1200), kPreferredHeight};
}

// The page as wide as the widget, as long as all of it fits in view; never
// lower than the height it had when it did not grow.
int CropFrame::heightForWidth(int width) const {
  const QSize page = page_.image().isNull() ? QSize(210, 297) : page_.shown_size();
  if (page.width() <= 0) return kPreferredHeight;
  // The width less a grip reach on each side. With width 500 and a 1000 by 1414 page, this gives
  // 476 × 1414 / 1000 + 24 = 697, which is then capped at room and raised to at least 360.
  const qint64 across = std::max(0, width - static_cast<int>(2 * kGripReach));
  const int natural =
      static_cast<int>(across * page.height() / page.width()) + static_cast<int>(2 * kGripReach);
  const int room = visible_.less(kRoomAround, kPreferredHeight);
  return std::max(kPreferredHeight, std::min(natural, room));
}

void CropFrame::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  visible_.find();
}

QRectF CropFrame::page_rect() const {
  QSizeF size = page_.image().isNull() ? QSizeF(210, 297) : QSizeF(page_.shown_size());
  // Fits the page into the widget less a grip reach on every side, keeping its proportions, so
  // handles on the page edge stay inside the widget.
  size.scale(QSizeF(this->size()) - QSizeF(2 * kGripReach, 2 * kGripReach), Qt::KeepAspectRatio);
  // Centred across, at the top: beside taller cards the page stays level
  // with their tops instead of floating down the space left.
  QRectF area(QPointF(0, 0), size);
  area.moveCenter(QRectF(rect()).center());
  area.moveTop(kGripReach);
  return area;
}

QRectF CropFrame::frame_rect() const {
  const QRectF page = page_rect();
  // For example, left 0.25 on a page 400 wide starting at x 12 gives 112.
  return QRectF(QPointF(page.left() + selection_.left * page.width(),
                        page.top() + selection_.top * page.height()),
                QPointF(page.left() + selection_.right * page.width(),
                        page.top() + selection_.bottom * page.height()));
}

int grip_at(const QRectF& frame, const QPointF& p, qreal reach) {
  if (!frame.adjusted(-reach, -reach, reach, reach).contains(p)) return kNone;
  // The bits combine one horizontal and one vertical edge into a corner. For example, x 105 on a
  // frame from 100 to 300 is 5 from the left edge and gives kLeft.
  int grip = kNone;
  const qreal left = std::abs(p.x() - frame.left());
  const qreal right = std::abs(p.x() - frame.right());
  const qreal top = std::abs(p.y() - frame.top());
  const qreal bottom = std::abs(p.y() - frame.bottom());
  // On a narrow frame both edges are in reach: the nearer one is meant.
  if (left <= reach || right <= reach) grip |= left <= right ? kLeft : kRight;
  if (top <= reach || bottom <= reach) grip |= top <= bottom ? kTop : kBottom;
  if (grip == kNone && frame.contains(p)) grip = kMove;
  return grip;
}

int CropFrame::grip_at(const QPointF& p) const {
  return detail::grip_at(frame_rect(), p, kGripReach);
}

bool CropFrame::nudge(double dx, double dy, bool resize) {
  // A resize moves only the right and bottom edges, each kept at least kMinSpan past the opposite
  // edge and at most 1. A move is clamped so the frame keeps its size on the page: left 0.0 with
  // dx -0.01 shifts nothing.
  toolkit::CropSelection s = selection_;
  if (resize) {
    s.right = std::clamp(s.right + dx, s.left + kMinSpan, 1.0);
    s.bottom = std::clamp(s.bottom + dy, s.top + kMinSpan, 1.0);
  } else {
    const double shift_x = std::clamp(dx, -s.left, 1.0 - s.right);
    const double shift_y = std::clamp(dy, -s.top, 1.0 - s.bottom);
    s = {s.left + shift_x, s.top + shift_y, s.right + shift_x, s.bottom + shift_y};
  }
  s = normalized(s);
  // When nothing changed it returns false, so a key pressed at the page edge reports nothing.
  if (s == selection_) return false;
  selection_ = s;
  update();
  return true;
}

void CropFrame::keyPressEvent(QKeyEvent* event) {
  const auto modifiers = event->modifiers() & ~Qt::KeypadModifier;
  // Alt with an arrow belongs to the window (going back, moving pages).
  if (grip_ != kNone || (modifiers & (Qt::AltModifier | Qt::MetaModifier))) {
    // During a mouse drag, keys pass on to the base handler as well.
    QWidget::keyPressEvent(event);
    return;
  }
  const double step = (modifiers & Qt::ControlModifier) ? kLargeStep : kSmallStep;
  double dx = 0;
  double dy = 0;
  switch (event->key()) {
    case Qt::Key_Left:
      dx = -step;
      break;
    case Qt::Key_Right:
      dx = step;
      break;
    case Qt::Key_Up:
      dy = -step;
      break;
    case Qt::Key_Down:
      dy = step;
      break;
    default:
      QWidget::keyPressEvent(event);
      return;
  }
  event->accept();
  // Shift resizes; on_change_ runs only when nudge moved something.
  if (nudge(dx, dy, modifiers & Qt::ShiftModifier) && on_change_) on_change_(selection_);
}

void CropFrame::drag_to(const QPointF& p) {
  const QRectF page = page_rect();
  if (page.width() <= 0 || page.height() <= 0) return;
  // The offset since the press, in page fractions, is always applied to drag_start_, so errors do
  // not add up over many moves.
  const double dx = (p.x() - drag_origin_.x()) / page.width();
  const double dy = (p.y() - drag_origin_.y()) / page.height();
  toolkit::CropSelection s = drag_start_;
  if (grip_ == kMove) {
    const double shift_x = std::clamp(dx, -s.left, 1.0 - s.right);
    const double shift_y = std::clamp(dy, -s.top, 1.0 - s.bottom);
    s = {s.left + shift_x, s.top + shift_y, s.right + shift_x, s.bottom + shift_y};
  } else {
    // A dragged edge stops kMinSpan short of the opposite one; if it goes past 0 or 1, normalized
    // clamps it.
    if (grip_ & kLeft) s.left = std::min(s.left + dx, s.right - kMinSpan);
    if (grip_ & kRight) s.right = std::max(s.right + dx, s.left + kMinSpan);
    if (grip_ & kTop) s.top = std::min(s.top + dy, s.bottom - kMinSpan);
    if (grip_ & kBottom) s.bottom = std::max(s.bottom + dy, s.top + kMinSpan);
  }
  selection_ = normalized(s);
  update();
}

void CropFrame::mousePressEvent(QMouseEvent* event) {
  // Any button other than the left one, or a press away from the frame, gives kNone, and no drag
  // runs.
  grip_ = event->button() == Qt::LeftButton ? grip_at(event->position()) : kNone;
  drag_origin_ = event->position();
  drag_start_ = selection_;
}

void CropFrame::mouseMoveEvent(QMouseEvent* event) {
  if (grip_ != kNone) {
    drag_to(event->position());
    return;
  }
  const int grip = grip_at(event->position());
  const bool horizontal = grip & (kLeft | kRight);
  const bool vertical = grip & (kTop | kBottom);
  // The top-left and bottom-right corners take one diagonal cursor, and the other two corners take
  // the other.
  if (grip == kMove)
    setCursor(Qt::SizeAllCursor);
  else if (horizontal && vertical)
    setCursor((grip == (kLeft | kTop) || grip == (kRight | kBottom)) ? Qt::SizeFDiagCursor
                                                                     : Qt::SizeBDiagCursor);
  else if (horizontal)
    setCursor(Qt::SizeHorCursor);
  else if (vertical)
    setCursor(Qt::SizeVerCursor);
  else
    unsetCursor();
}

void CropFrame::mouseReleaseEvent(QMouseEvent* event) {
  if (grip_ == kNone) return;
  drag_to(event->position());
  grip_ = kNone;
  // A press and release that left the selection as it was reports nothing.
  if (on_change_ && !(selection_ == drag_start_)) on_change_(selection_);
}

void CropFrame::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF page = page_rect();
  // The page is scaled once per size: a drag repaints the frame over it
  // many times a second.
  if (page_.image().isNull())
    painter.fillRect(page, Qt::white);
  else
    page_.draw(painter, page, devicePixelRatioF());

  const QRectF frame = frame_rect();
  // Under the path's default odd-even fill, the frame cuts a hole in the page, so only the part of
  // the page outside the frame darkens.
  QPainterPath outside;
  outside.addRect(page);
  outside.addRect(frame);
  painter.fillPath(outside, QColor(15, 20, 30, 110));

  painter.setPen(QPen(colors::kAccent, 2));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(frame);
  painter.setPen(QPen(colors::kAccent, 1));
  painter.setBrush(Qt::white);
  for (QPointF corner :
       {frame.topLeft(), frame.topRight(), frame.bottomLeft(), frame.bottomRight()}) {
    painter.drawEllipse(corner, 6, 6);
  }
  // Edge handles show that the sides move too.
  for (QPointF middle :
       {QPointF(frame.center().x(), frame.top()), QPointF(frame.center().x(), frame.bottom()),
        QPointF(frame.left(), frame.center().y()), QPointF(frame.right(), frame.center().y())}) {
    painter.drawRoundedRect(QRectF(middle - QPointF(5, 5), QSizeF(10, 10)), 2, 2);
  }
  if (hasFocus()) {
    // The focus ring of every other control, around the frame it moves.
    painter.setPen(QPen(QColor(0x15, 0x18, 0x1d), 2, Qt::DashLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(frame.adjusted(-4, -4, 4, 4));
  }
}

}  // namespace toolkit_qt::detail
