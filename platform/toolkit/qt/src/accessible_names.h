#pragma once

class QWidget;

namespace toolkit_qt::detail {

// Where several buttons of a page share a label ("Open" on every printer
// card), gives each one inside a card an accessible name that adds the
// card's title ("Open, Office Laser"), so a screen reader can tell them
// apart. Buttons with an accessible label of their own keep it.
void name_shared_buttons(QWidget* content);

// Names the buttons of `row`, a row of a list built after the page, as
// name_shared_buttons would: a label that a button of `other`, another row
// of the same list, shows too is shared. `content` holds both.
void name_row_buttons(QWidget* row, QWidget* other, QWidget* content);

}  // namespace toolkit_qt::detail
