// How focus moves through a list whose rows are built as they come into
// view: Tab and Shift+Tab step through the rows, building the next one when
// needed, and leave the list for the controls before and after it.
#include <QApplication>
#include <QScrollArea>
#include <algorithm>

#include "lazy_list.h"
#include "lazy_list_focus.h"
#include "render_internal.h"

namespace toolkit_qt::detail {

bool takes_tab(const QWidget* widget) {
  return (widget->focusPolicy() & Qt::TabFocus) == Qt::TabFocus;
}

std::vector<QWidget*> focusables(QWidget* row) {
  std::vector<QWidget*> found;
  const auto focusable = [](const QWidget* widget) {
    return (widget->focusPolicy() & (Qt::TabFocus | Qt::ClickFocus)) != 0 && widget->isEnabled();
  };
  if (focusable(row)) found.push_back(row);
  for (QWidget* widget : row->findChildren<QWidget*>()) {
    if (focusable(widget)) found.push_back(widget);
  }
  return found;
}

void keep_out_of_chain(QWidget& row) {
  for (QWidget* widget : focusables(&row)) {
    if (takes_tab(widget)) widget->setFocusPolicy(Qt::ClickFocus);
  }
}

void put_back_in_chain(QWidget& row) {
  for (QWidget* widget : focusables(&row)) {
    if (widget->focusPolicy() == Qt::ClickFocus) widget->setFocusPolicy(Qt::StrongFocus);
  }
}

// Qt's tab order holds the rows built with the page; the last row has to
// be among them, right after the others, or Shift+Tab from the control
// after the list lands on the last of those instead. A newer tree can make
// another row the last one: it joins the order then, after the rows before
// it that are in it.
void LazyList::chain_last_row() {
  if (records_.empty() || !records_.back()) return;
  QWidget* last = records_.back()->widget;
  if (!last || last == chained_last_) return;
  QWidget* anchor = nullptr;
  for (std::size_t index = records_.size() - 1; index-- > 0 && !anchor;) {
    QWidget* row = built_row(index);
    if (!row) continue;
    for (QWidget* widget : focusables(row)) {
      if (takes_tab(widget)) anchor = widget;
    }
  }
  if (!anchor) return;
  put_back_in_chain(*last);
  for (QWidget* widget : focusables(last)) {
    if (!takes_tab(widget)) continue;
    QWidget::setTabOrder(anchor, widget);
    anchor = widget;
  }
  chained_last_ = last;
}

bool LazyList::focusNextPrevChild(bool next) {
  QWidget* now = QApplication::focusWidget();
  QWidget* holder = now;
  while (holder && holder->parentWidget() != this) holder = holder->parentWidget();
  const int at = holder ? index_of(holder) : -1;
  if (at < 0) return QWidget::focusNextPrevChild(next);
  const auto own = focusables(holder);
  const auto place = std::find(own.begin(), own.end(), now);
  QWidget* target = nullptr;
  if (place != own.end() && next && place + 1 != own.end()) target = *(place + 1);
  if (place != own.end() && !next && place != own.begin()) target = *(place - 1);
  const auto step = [next](std::size_t index) { return next ? index + 1 : index - 1; };
  for (std::size_t index = step(static_cast<std::size_t>(at)); !target && index < row_count();
       index = step(index)) {
    const auto theirs = focusables(row(index));
    if (!theirs.empty()) target = next ? theirs.front() : theirs.back();
  }
  if (!target) target = next ? focusable_after() : focusable_before();
  if (!target) return QWidget::focusNextPrevChild(next);
  target->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
  auto* area = qobject_cast<QScrollArea*>(area_.data());
  if (area && area->widget() && area->widget()->isAncestorOf(target))
    area->ensureWidgetVisible(target);
  return true;
}

QWidget* LazyList::focusable_after() const {
  for (QWidget* widget = nextInFocusChain(); widget && widget != this && !widget->isWindow();
       widget = widget->nextInFocusChain()) {
    if (!isAncestorOf(widget) && takes_tab(widget) && widget->isEnabled() &&
        widget->isVisibleTo(window()))
      return widget;
  }
  return nullptr;
}

QWidget* LazyList::focusable_before() const {
  for (QWidget* widget = previousInFocusChain(); widget && widget != this && !widget->isWindow();
       widget = widget->previousInFocusChain()) {
    if (!isAncestorOf(widget) && takes_tab(widget) && widget->isEnabled() &&
        widget->isVisibleTo(window()))
      return widget;
  }
  return nullptr;
}

}  // namespace toolkit_qt::detail
