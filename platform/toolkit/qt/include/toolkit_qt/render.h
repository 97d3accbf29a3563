#pragma once

#include <memory>

class QWidget;

namespace toolkit {
class Widget;
}

namespace toolkit_qt {

// Builds native widgets for a widget tree. The result keeps copies of what
// it needs (press handlers, bound local states) and no pointers into the
// tree, so it stays safe after the tree has been replaced.
std::unique_ptr<QWidget> render(toolkit::Widget& tree);

// Builds the widgets inside `parent`, which owns the result. Building in
// place spares the restyling of every widget that moving a finished tree
// into a styled window costs.
QWidget* render_into(toolkit::Widget& tree, QWidget& parent);

// Builds a whole page inside `parent`: centred at the one page width, with
// the scrolling part across the window (a page that does not scroll by
// itself scrolls as a whole).
QWidget* render_page_into(toolkit::Widget& page, QWidget& parent);

// Returns the tree that shows the page: the root's only child, or the root
// itself when it holds more or fewer.
toolkit::Widget& page_of(toolkit::Widget& root);

// Brings every rendered control that is bound to a local state in line with
// the state's current value, without rebuilding anything. Automation and
// other writers change states behind the controls' backs.
void refresh_bound_values();

}  // namespace toolkit_qt
