#pragma once

#include <QMargins>
#include <QScrollArea>

namespace toolkit {
class Widget;
}

namespace toolkit_qt::detail {

// Every page's content is at most this wide and centred in the window, so
// the header and the left edge stay put when the page changes.
inline constexpr int kPageContentWidth = 1072;
// Room between the window's edges and the content.
inline constexpr QMargins kPageMargins{24, 24, 24, 32};
// The width of a vertical scrollbar (the style sheet's).
inline constexpr int kScrollBarRoom = 10;

// The window-wide scrolling area a page sits in: its scrollbar is at the
// window's edge, it takes no keyboard focus of its own, and its bar keeps
// its room while there is nothing to scroll, so the content does not shift
// sideways when a page grows long enough to scroll.
class PageScrollArea : public QScrollArea {
 public:
  PageScrollArea(toolkit::Widget* content, QMargins margins, QWidget* parent);
};

// Builds a whole page inside `parent`: the content centred at the page
// width, the scrolling part across the whole window. A page that does not
// scroll by itself scrolls as a whole; one with a scrolling part in its
// column (a fixed header and footer around it) keeps that split.
QWidget* build_page(toolkit::Widget& page, QWidget* parent);

}  // namespace toolkit_qt::detail
