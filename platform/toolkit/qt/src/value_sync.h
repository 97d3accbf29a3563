#pragma once

#include <QObject>
#include <functional>

class QWidget;

namespace toolkit_qt::detail {

// Carries the "re-read your bound state" signal to every rendered control.
class ValueSync : public QObject {
  Q_OBJECT

 signals:
  void refresh();
};

ValueSync& value_sync();

// Calls `reread` on every refresh while `widget` lives.
void on_refresh(QWidget* widget, std::function<void()> reread);

}  // namespace toolkit_qt::detail
