#pragma once

#include <string>

class QWidget;

namespace toolkit {
class Widget;
}

namespace toolkit_qt::detail {

// Names the notice a tree shows (its first success or problem banner) by
// its kind and texts; empty when it shows none. A warning banner asks a
// question and is not a notice.
std::string notice_key(toolkit::Widget& tree);

// Once the layout has settled, scrolls the scrolling area around the
// content's notice banner just enough that the banner shows: a notice is
// news for the user, who may be far down a long page.
void scroll_notice_into_view(QWidget* content);

}  // namespace toolkit_qt::detail
