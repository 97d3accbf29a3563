/*
 * Registers, on the first call only, a Qt accessibility factory that gives each LazyList an
 * interface with the List role. Its child count is every row, whether or not the row is built.
 * Asking for a child builds that row through LazyList::row.
 */
#include "lazy_list_accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include "lazy_list.h"

namespace toolkit_qt::detail {

namespace {

class ListAccessible : public QAccessibleWidget {
 public:
  explicit ListAccessible(LazyList* list) : QAccessibleWidget(list, QAccessible::List) {}

  int childCount() const override { return static_cast<int>(list()->row_count()); }

  // Asking for an unbuilt row builds it, so a screen reader that walks all children builds every
  // row. An index past the end gives null.
  QAccessibleInterface* child(int index) const override {
    if (index < 0) return nullptr;
    QWidget* row = list()->row(static_cast<std::size_t>(index));
    return row ? QAccessible::queryAccessibleInterface(row) : nullptr;
  }

  int indexOfChild(const QAccessibleInterface* child) const override {
    return child ? list()->index_of(child->object()) : -1;
  }

 private:
  LazyList* list() const { return static_cast<LazyList*>(widget()); }
};

QAccessibleInterface* list_interface(const QString&, QObject* object) {
  auto* list =
      object && object->isWidgetType() ? as_lazy_list(static_cast<QWidget*>(object)) : nullptr;
  return list ? new ListAccessible(list) : nullptr;
}

}  // namespace

void install_list_accessibility() {
  // The static's initializer runs once, even with concurrent callers, so later calls install
  // nothing.
  static const bool installed = [] {
    QAccessible::installFactory(list_interface);
    return true;
  }();
  (void)installed;
}

}  // namespace toolkit_qt::detail
