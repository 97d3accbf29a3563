/*
 * Tracks the viewport of the nearest enclosing QAbstractScrollArea. find() walks up the owner's
 * parents once and installs an event filter there. After that, each change of the viewport's
 * height calls updateGeometry on the owner, whose sizing can ask less() for the height left over.
 */
#include "widgets/visible_height.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QResizeEvent>

namespace toolkit_qt::detail {

VisibleHeight::VisibleHeight(QWidget* owner) : QObject(owner), owner_(owner) {}

void VisibleHeight::find() {
  if (viewport_) return;
  for (QWidget* above = owner_->parentWidget(); above; above = above->parentWidget()) {
    if (auto* area = qobject_cast<QAbstractScrollArea*>(above)) {
      viewport_ = area->viewport();
      viewport_->installEventFilter(this);
      owner_->updateGeometry();
      return;
    }
  }
}

int VisibleHeight::less(int room, int fallback) const {
  // The QPointer reads null once the viewport is destroyed, so the fallback applies again after
  // that.
  return viewport_ ? viewport_->height() - room : fallback;
}

bool VisibleHeight::eventFilter(QObject* watched, QEvent* event) {
  if (watched == viewport_ && event->type() == QEvent::Resize) {
    const auto* resize = static_cast<QResizeEvent*>(event);
    if (resize->size().height() != resize->oldSize().height()) owner_->updateGeometry();
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace toolkit_qt::detail
