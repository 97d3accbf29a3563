#pragma once

#include <QObject>
#include <cstdint>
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

// Counts bound values found changed on a refresh: a value cell a control
// shows was written. Whoever watches the page for changes looks again only
// when this moved or the page was rebuilt.
void count_value_change();
std::uint64_t value_changes();

}  // namespace toolkit_qt::detail
