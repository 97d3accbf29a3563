#include "value_sync.h"

#include <QWidget>

#include "toolkit_qt/render.h"

namespace toolkit_qt {

namespace detail {

ValueSync& value_sync() {
  // Never destroyed: rendered widgets may outlive static destruction order.
  static auto* hub = new ValueSync;
  return *hub;
}

void on_refresh(QWidget* widget, std::function<void()> reread) {
  QObject::connect(&value_sync(), &ValueSync::refresh, widget, std::move(reread));
}

namespace {

// Only the interface thread refreshes bound values.
std::uint64_t changes = 0;

}  // namespace

void count_value_change() { ++changes; }

std::uint64_t value_changes() { return changes; }

}  // namespace detail

void refresh_bound_values() { emit detail::value_sync().refresh(); }

}  // namespace toolkit_qt
