#pragma once

#include <QObject>
#include <chrono>

class QWidget;

namespace toolkit_qt::detail {

// How long a control that just appeared ignores the user's presses: long
// enough for the second click of a double click, or a key held a moment too
// long, aimed at the control it replaced.
inline constexpr std::chrono::milliseconds kFreshControlGuard{300};

// Stamps the control as appearing now (a dynamic property, so a check costs
// a property read).
void mark_appeared(QWidget& control);

// Takes the stamp off every control in `subtree`: controls that came into
// view by the user's own scrolling replace nothing under the pointer.
void forget_appeared(QWidget& subtree);

// When the control was built, in milliseconds of a monotonic clock; -1 for a
// widget that is not a control or was never stamped.
qint64 appeared_at(const QWidget& control);

// Whether presses on `widget` (a control or a part of one) are ignored now.
bool press_guarded(const QWidget* widget);

// Drops mouse presses and activation keys aimed at controls that appeared
// less than kFreshControlGuard ago. Automation presses do not come through
// input events and stay immediate.
class PressGuard : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace toolkit_qt::detail
