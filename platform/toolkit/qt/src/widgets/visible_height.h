#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

namespace toolkit_qt::detail {

// Follows the visible height of the scrolling area a widget is shown in,
// so that a picture can grow with the window yet never past what can be
// seen at once. A change of that height asks the widget for a new layout.
class VisibleHeight : public QObject {
 public:
  explicit VisibleHeight(QWidget* owner);
  // Finds the scrolling area above the owner; call it once the owner is shown.
  void find();
  // The visible height less `room`, or `fallback` outside a scrolling area.
  int less(int room, int fallback) const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* owner_;
  QPointer<QWidget> viewport_;
};

}  // namespace toolkit_qt::detail
