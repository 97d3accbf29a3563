#pragma once

#include <QWidget>
#include <vector>

namespace toolkit_qt::detail {

bool takes_tab(const QWidget* widget);

// A row's controls, which take focus by Tab or (in a row built later, see
// keep_out_of_chain) by a click.
std::vector<QWidget*> focusables(QWidget* row);

// Qt puts a widget made after the page at the end of the window's tab
// order, and moving it costs a walk of the whole order per control. A row
// built later therefore leaves the order; the list moves focus through its
// rows itself (LazyList::focusNextPrevChild).
void keep_out_of_chain(QWidget& row);

// Undoes keep_out_of_chain: the controls of a row take focus by Tab and by
// a click (none of them takes it by a click alone).
void put_back_in_chain(QWidget& row);

}  // namespace toolkit_qt::detail
