/*
 * Paints a QCheckBox as a fixed 44 by 24 pixel switch. The rounded track is coloured by the
 * checked, enabled and focus state. A white knob sits on the left when off and on the right when
 * on, and a click anywhere in the widget's rectangle toggles it.
 */
#include "widgets/switch_box.h"

#include <QPainter>

#include "palette.h"

namespace toolkit_qt::detail {

namespace {
constexpr int kWidth = 44;
constexpr int kHeight = 24;
constexpr int kKnobMargin = 3;
}  // namespace

SwitchBox::SwitchBox(QWidget* parent) : QCheckBox(parent) {
  setCursor(Qt::PointingHandCursor);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize SwitchBox::sizeHint() const { return {kWidth, kHeight}; }

bool SwitchBox::hitButton(const QPoint& position) const { return rect().contains(position); }

void SwitchBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF track(1.0, 1.0, kWidth - 2.0, kHeight - 2.0);
  QColor fill = isChecked() ? colors::kAccent : colors::kControlEdge;
  if (!isEnabled()) fill = colors::kBorder;
  painter.setPen(hasFocus() ? QPen(colors::kFocusRing, 2.0) : Qt::NoPen);
  painter.setBrush(fill);
  painter.drawRoundedRect(track, kHeight / 2.0, kHeight / 2.0);

  const qreal knob = kHeight - 2.0 * kKnobMargin;
  // The knob is 24 - 2 × 3 = 18 pixels across, so it sits at x 3 when off and at 44 - 3 - 18 = 23
  // when on, leaving the same 3-pixel margin on each side.
  const qreal x = isChecked() ? kWidth - kKnobMargin - knob : kKnobMargin;
  painter.setPen(Qt::NoPen);
  painter.setBrush(Qt::white);
  painter.drawEllipse(QRectF(x, kKnobMargin, knob, knob));
}

}  // namespace toolkit_qt::detail
