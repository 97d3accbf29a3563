#pragma once

#include <QMargins>
#include <QScrollArea>
#include <memory>
#include <vector>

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

// How build_page frames a page: its content in the window-wide scrolling
// area, split into fixed and scrolling parts, or as it stands (a page with a
// scrolling part deeper inside).
enum class PageForm { kScrolling, kSplit, kDirect };

// One part of a framed page: a fixed band, the scrolling part, or a gap
// between them (split pages only); a page of another form is one part.
struct PagePart {
  enum class Kind { kBand, kScrolling, kGap };
  Kind kind = Kind::kBand;
  int gap = 0;                         // a gap's height
  toolkit::Widget* content = nullptr;  // what the part shows; null for a gap
};

// How a page is framed and what its parts show. Building and reconciling
// both read a page through this, so they cannot part ways.
struct PageLayout {
  PageForm form = PageForm::kScrolling;
  int spacing = 0;  // between the parts of a split page
  std::vector<PagePart> parts;
};
PageLayout page_layout(toolkit::Widget& page);

// The record of each part's content as build_page built it, in the order of
// the layout's parts; null for gaps and empty parts.
using PartRecords = std::vector<std::unique_ptr<RenderedTree>>;

// Builds a whole page inside `parent`: the content centred at the page
// width, the scrolling part across the whole window. A page that does not
// scroll by itself scrolls as a whole; one with a scrolling part in its
// column (a fixed header and footer around it) keeps that split.
// `records`, when given, receives the record of every part.
QWidget* build_page(toolkit::Widget& page, QWidget* parent, PartRecords* records = nullptr);

}  // namespace toolkit_qt::detail
