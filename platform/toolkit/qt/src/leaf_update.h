#pragma once

class QWidget;

namespace toolkit {
class Widget;
}

namespace toolkit_qt::detail {

// Shows what `fresh` shows in the widget built from an earlier widget of the
// same type and shape. Returns false for types that are rebuilt instead.
bool update_in_place(QWidget& built, toolkit::Widget& fresh);

// Points a kept control's handlers at those of `fresh`.
void rebind_handlers(QWidget& built, toolkit::Widget& fresh);

}  // namespace toolkit_qt::detail
