/*
 * Catches wheel events that reach the window itself because no child took them. Each is resent, as
 * a copy, to the vertical scroll bar of the first visible scrolling area that has room to scroll;
 * without such an area the event goes on unchanged.
 */
#include "stray_wheel.h"

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>

namespace toolkit_qt::detail {

namespace {

// The page's own scrolling area: the first shown one that has something to
// scroll.
QScrollBar* page_scroll_bar(QWidget& window) {
  for (auto* area : window.findChildren<QScrollArea*>()) {
    QScrollBar* bar = area->verticalScrollBar();
    if (area->isVisible() && bar->maximum() > bar->minimum()) return bar;
  }
  return nullptr;
}

}  // namespace

StrayWheel::StrayWheel(QWidget& window) : QObject(&window), window_(window) {
  window.installEventFilter(this);
}

bool StrayWheel::eventFilter(QObject* watched, QEvent* event) {
  if (watched != &window_ || event->type() != QEvent::Wheel) return false;
  QScrollBar* bar = page_scroll_bar(window_);
  if (!bar) return false;
  auto* wheel = static_cast<QWheelEvent*>(event);
  // The copy keeps the deltas, buttons, modifiers, phase and inversion; only the local position is
  // reset, since the original's is in window coordinates.
  QWheelEvent forwarded(QPointF(0, 0), wheel->globalPosition(), wheel->pixelDelta(),
                        wheel->angleDelta(), wheel->buttons(), wheel->modifiers(), wheel->phase(),
                        wheel->inverted());
  QApplication::sendEvent(bar, &forwarded);
  // Returning true ends the event here, so the window does not handle it as well.
  return true;
}

}  // namespace toolkit_qt::detail
