/*
 * Runs every close of the window past the root and closes the window after an update cycle in
 * which the root asks to close.
 */
#include "close_guard.h"

#include <QCloseEvent>
#include <QTimer>
#include <QWidget>

#include "toolkit_qt/host.h"

namespace toolkit_qt::detail {

CloseGuard::CloseGuard(Host& host, QWidget& window) : QObject(&host), host_(host), window_(window) {
  window_.installEventFilter(this);
  QObject::connect(&host_, &Host::cycled, this, [this] {
    // Closing from inside the cycle would tear the window down under it.
    if (host_.root().wants_to_close()) {
      // The zero-delay timer defers the close until the event loop is back in control.
      QTimer::singleShot(0, &window_, [this] { window_.close(); });
    }
  });
}

bool CloseGuard::eventFilter(QObject* watched, QEvent* event) {
  if (watched != &window_ || event->type() != QEvent::Close) return false;
  if (host_.root().may_close()) return false;
  // A refused close is swallowed, and an update is requested so the root can show its question.
  event->ignore();
  host_.request_update(toolkit::UpdateReason::Wake);
  return true;
}

}  // namespace toolkit_qt::detail
