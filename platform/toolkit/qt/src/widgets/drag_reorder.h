#pragma once

#include <QByteArray>
#include <QObject>
#include <QPoint>
#include <QString>

class QAbstractButton;
class QMimeData;

namespace toolkit_qt::detail {

// Lets a button of a drag group be dragged onto another of the same group:
// a drop calls the target's drop handler (HandlerSlot::drop) with the
// dragged button's control id. A press that does not move stays a click.
// Lives as long as the button.
class DragReorder : public QObject {
 public:
  DragReorder(QAbstractButton& button, QString group);

  // The MIME type a drag of the group carries, and its data for one button.
  static const char* mime_type();
  static QByteArray drag_data(const QString& group, const QString& control_id);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The dragged button's id when `data` comes from this group and is not
  // this button; empty otherwise.
  QString dragged_id(const QMimeData* data) const;
  void start_drag();

  QAbstractButton& button_;
  QString group_;
  QPoint press_at_;
  bool pressed_ = false;
};

}  // namespace toolkit_qt::detail
