#pragma once

#include <QApplication>
#include <QChildEvent>
#include <QObject>

namespace toolkit_qt::testing {

// Counts the QWidgets placed into a parent (created inside one, or given
// one) while it lives: every widget a render makes ends up in a parent.
class WidgetCounter : public QObject {
 public:
  WidgetCounter() { qApp->installEventFilter(this); }
  ~WidgetCounter() override { qApp->removeEventFilter(this); }

  int count = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::ChildAdded &&
        static_cast<QChildEvent*>(event)->child()->isWidgetType()) {
      ++count;
    }
    return false;
  }
};

}  // namespace toolkit_qt::testing
