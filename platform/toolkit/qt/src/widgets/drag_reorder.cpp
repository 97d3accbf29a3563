/*
 * Lets buttons of one group be reordered by dragging one onto another. The event filter on each
 * button passes presses, releases and short moves through, so clicks still work. A left press
 * followed by a move past the platform's drag distance starts a drag whose data is the group and
 * the button's object name joined by a newline. Drag enter, move and drop on another button are
 * taken only when dragged_id finds an id from the same group that is not this button's own. The
 * drop then goes to that button's drop handler.
 */
#include "widgets/drag_reorder.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>

#include "handler_slot.h"

namespace toolkit_qt::detail {

DragReorder::DragReorder(QAbstractButton& button, QString group)
    : QObject(&button), button_(button), group_(std::move(group)) {
  // Accepting drops and watching the button's events lets this one object both start drags from
  // the button and take drops on it. Parenting to the button ties its life to the button's.
  button_.setAcceptDrops(true);
  button_.installEventFilter(this);
}

const char* DragReorder::mime_type() { return "application/x-vantry-drag"; }

QByteArray DragReorder::drag_data(const QString& group, const QString& control_id) {
  return (group + QLatin1Char('\n') + control_id).toUtf8();
}

QString DragReorder::dragged_id(const QMimeData* data) const {
  if (!data || !data->hasFormat(QString::fromLatin1(mime_type()))) return {};
  const QString text = QString::fromUtf8(data->data(QString::fromLatin1(mime_type())));
  const qsizetype split = text.indexOf(QLatin1Char('\n'));
  // Data from another group, or text with no newline, gives an empty id, so the event is left to
  // the button.
  if (split < 0 || text.left(split) != group_) return {};
  const QString id = text.mid(split + 1);
  // A button dropped back on itself gives an empty id and so is not accepted.
  return id == button_.objectName() ? QString() : id;
}

void DragReorder::start_drag() {
  pressed_ = false;
  // The drag runs its own event loop; a drop may rebuild the page and take
  // this button with it.
  QPointer<QAbstractButton> button(&button_);
  auto* drag = new QDrag(&button_);
  auto* data = new QMimeData;
  data->setData(QString::fromLatin1(mime_type()), drag_data(group_, button_.objectName()));
  drag->setMimeData(data);
  drag->setPixmap(button_.grab());
  drag->setHotSpot(press_at_);
  // Cleared before exec so the button does not stay drawn pressed while the drag runs.
  button_.setDown(false);
  drag->exec(Qt::MoveAction);
  // The guard is checked here, not button_, since the reference may dangle once exec returns.
  if (button) button->setDown(false);
}

bool DragReorder::eventFilter(QObject*, QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseButtonPress: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      // A press with any other mouse button clears pressed_, so only a left press can start a
      // drag.
      pressed_ = mouse->button() == Qt::LeftButton;
      press_at_ = mouse->position().toPoint();
      return false;
    }
    case QEvent::MouseButtonRelease:
      pressed_ = false;
      return false;
    case QEvent::MouseMove: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      if (!pressed_ || !(mouse->buttons() & Qt::LeftButton)) return false;
      // For example, with a drag distance of 10, a move of (4, 5) has length 9 and is still passed
      // on as part of a click.
      if ((mouse->position().toPoint() - press_at_).manhattanLength() <
          QApplication::startDragDistance()) {
        return false;
      }
      start_drag();
      // Swallowing the move that started the drag keeps the button from handling it.
      return true;
    }
    case QEvent::DragEnter:
    case QEvent::DragMove: {
      auto* drag = static_cast<QDragMoveEvent*>(event);
      if (dragged_id(drag->mimeData()).isEmpty()) return false;
      drag->setDropAction(Qt::MoveAction);
      drag->accept();
      return true;
    }
    case QEvent::Drop: {
      auto* drop = static_cast<QDropEvent*>(event);
      const QString id = dragged_id(drop->mimeData());
      if (id.isEmpty()) return false;
      drop->setDropAction(Qt::MoveAction);
      drop->accept();
      // A button with no handler slot or no drop handler still accepts the drop, but nothing is
      // called.
      HandlerSlot* handlers = HandlerSlot::of(&button_);
      if (handlers && handlers->drop) handlers->drop(id.toStdString());
      return true;
    }
    default:
      return false;
  }
}

}  // namespace toolkit_qt::detail
