/*
 * Stamps controls with the steady-clock time they appeared, held as a dynamic property, so presses
 * that arrive too soon after can be dropped. press_guarded starts at the pressed widget and climbs
 * through its parents, stopping at the window, until it finds a stamp. It then reports whether
 * that stamp is younger than kFreshControlGuard. PressGuard runs as an event filter and swallows
 * mouse presses, releases, double clicks and activation keys on guarded widgets.
 */
#include "press_guard.h"

#include <QKeyEvent>
#include <QVariant>
#include <QWidget>

namespace toolkit_qt::detail {

namespace {

constexpr char kAppearedProperty[] = "vantryAppearedMs";

qint64 now_ms() {
  using namespace std::chrono;
  // A steady clock, so changes to the wall clock neither lengthen nor cut short a guard.
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

bool is_activation_key(const QEvent& event) {
  // The cast to QKeyEvent holds because is_press calls this only for KeyPress and KeyRelease.
  switch (static_cast<const QKeyEvent&>(event).key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Select:
      return true;
    default:
      return false;
  }
}

bool is_press(const QEvent& event) {
  switch (event.type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
      return true;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
      return is_activation_key(event);
    default:
      return false;
  }
}

}  // namespace

void mark_appeared(QWidget& control) { control.setProperty(kAppearedProperty, now_ms()); }

void forget_appeared(QWidget& subtree) {
  subtree.setProperty(kAppearedProperty, QVariant());
  for (QWidget* widget : subtree.findChildren<QWidget*>()) {
    // Only widgets that carry a stamp are written to.
    if (widget->property(kAppearedProperty).isValid())
      widget->setProperty(kAppearedProperty, QVariant());
  }
}

qint64 appeared_at(const QWidget& control) {
  const QVariant stamp = control.property(kAppearedProperty);
  return stamp.isValid() ? stamp.toLongLong() : -1;
}

bool press_guarded(const QWidget* widget) {
  // The event may go to a part of a control (a segment, a spin box's line
  // edit); the stamp sits on the control.
  for (; widget; widget = widget->isWindow() ? nullptr : widget->parentWidget()) {
    const qint64 stamp = appeared_at(*widget);
    // The nearest stamp decides, even an old one. With a stamp at 1000 and now at 1250, 250 < 300
    // and the press is dropped; at 1300 it passes.
    if (stamp >= 0) return now_ms() - stamp < kFreshControlGuard.count();
  }
  return false;
}

bool PressGuard::eventFilter(QObject* watched, QEvent* event) {
  // Returning true drops the event; anything that is not a widget, or not a press, goes on.
  if (!watched->isWidgetType() || !is_press(*event)) return false;
  return press_guarded(static_cast<QWidget*>(watched));
}

}  // namespace toolkit_qt::detail
