#pragma once

#include <QMargins>
#include <QScrollArea>
#include <memory>

#include "reconcile.h"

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
  // When `record` is given, the content is built through a RenderedTree kept
  // there, so that a newer tree of the same page can be reconciled into it.
  PageScrollArea(toolkit::Widget* content, QMargins margins, QWidget* parent,
                 std::unique_ptr<RenderedTree>* record = nullptr);
};

// Builds a whole page inside `parent`: the content centred at the page
// width, the scrolling part across the whole window. A page that does not
// scroll by itself scrolls as a whole; one with a scrolling part in its
// column (a fixed header and footer around it) keeps that split.
// `record` receives the record of the page's one scrolling content, or null
// for a page split into fixed and scrolling parts, which is always built
// whole.
QWidget* build_page(toolkit::Widget& page, QWidget* parent,
                    std::unique_ptr<RenderedTree>* record = nullptr);

// How build_page frames a page: its content in the window-wide scrolling
// area, split into fixed and scrolling parts, or as it stands (a page with a
// scrolling part deeper inside).
enum class PageForm { kScrolling, kSplit, kDirect };
PageForm page_form(toolkit::Widget& page);

// The part of `page` that build_page records and a reconcile may bring in
// line: null when the page is split into fixed and scrolling parts.
toolkit::Widget* reconcilable_content(toolkit::Widget& page);

}  // namespace toolkit_qt::detail
