/*
 * Wraps a toolkit page in the Qt frame every page shares: content capped at kPageContentWidth and
 * centred between stretches, either in a window-wide scroll area or split into fixed bands around
 * one. page_layout reads the page once into a PageLayout (a form plus parts). build_page then
 * builds from that layout, directly or through build_split_page, centred_band and PageScrollArea.
 * When a PartRecords vector is passed, each part's content is built through a RenderedTree stored
 * at that part's index, and gaps leave their slot null.
 */
#include "page_frame.h"

#include <QHBoxLayout>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

#include "render_internal.h"
#include "toolkit/inspect.h"
#include "toolkit/layout.h"
#include "toolkit_qt/render.h"

namespace toolkit_qt::detail {

namespace {

// Unlike an exact type check, dynamic_cast also accepts subclasses, and it gives null for a null
// pointer, so callers may pass empty items.
template <typename T>
T* as(toolkit::Widget* widget) {
  return dynamic_cast<T*>(widget);
}

// A page centred by its view ([space, limited box, space]) hands over the
// limited box's content: the page width here is the same on every page.
toolkit::Widget& unframed(toolkit::Widget& page) {
  auto* row = as<toolkit::Row>(&page);
  // Only a row of exactly three items counts: spacer, a box with a positive max_width, spacer. A
  // framed box without a child leaves the page as it is.
  if (!row || row->items.size() != 3) return page;
  auto* box = as<toolkit::Container>(row->items[1].get());
  const bool framed = as<toolkit::Spacer>(row->items[0].get()) &&
                      as<toolkit::Spacer>(row->items[2].get()) && box && box->max_width > 0;
  return framed && box->child ? *box->child : page;
}

// A full-width strip holding `content` centred at the page width. In a
// scrolling area the spare height stays below the content.
QWidget* centred_band(toolkit::Widget* content, QMargins margins, QWidget* parent, bool fill_below,
                      std::unique_ptr<RenderedTree>* record = nullptr) {
  auto* band = new QWidget(parent);
  auto* row = new QHBoxLayout(band);
  // Side margins sit outside the capped column and top and bottom ones inside it, so the width cap
  // applies to the content alone.
  row->setContentsMargins(margins.left(), 0, margins.right(), 0);
  row->setSpacing(0);
  auto* column = new QWidget(band);
  column->setMaximumWidth(kPageContentWidth);
  column->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  auto* lines = new QVBoxLayout(column);
  lines->setContentsMargins(0, margins.top(), 0, margins.bottom());
  lines->setSpacing(0);
  // With a record, a RenderedTree builds the content into the column and is kept in that slot.
  // Without one the content is built plainly, and null content leaves an empty column.
  if (content && record) {
    *record = std::make_unique<RenderedTree>(*content, *column);
    lines->addWidget((*record)->widget());
  } else if (content) {
    lines->addWidget(build(*content, Axis::Vertical, column, nullptr));
  }
  if (fill_below) lines->addStretch(1);
  row->addStretch(1);
  // The column's stretch of 1000 against the side stretches of 1 gives it nearly all spare width
  // up to its maximum width. Past that the two side stretches share the rest equally, which
  // centres the column.
  row->addWidget(column, 1000);
  row->addStretch(1);
  return band;
}

bool holds_scrollable(toolkit::Widget& tree) {
  bool found = false;
  toolkit::walk(
      tree, [&](toolkit::Widget& widget) { found = found || as<toolkit::Scrollable>(&widget); });
  return found;
}

// A column with a scrolling part between fixed ones (the print page's header
// and footer): the fixed parts are bands, the scrolling part spans the
// window.
QWidget* build_split_page(const PageLayout& layout, QWidget* parent, PartRecords* records) {
  auto* page = new QWidget(parent);
  auto* lines = new QVBoxLayout(page);
  // The bottom margin is half the top one: with a top of 24 it is 12.
  lines->setContentsMargins(0, kPageMargins.top(), 0, kPageMargins.top() / 2);
  lines->setSpacing(std::max(0, layout.spacing));
  const QMargins sides{kPageMargins.left(), 0, kPageMargins.right(), 0};
  // The fixed parts leave the scrollbar's room too, so they line up with the
  // scrolling part.
  const QMargins fixed_sides = sides + QMargins(0, 0, kScrollBarRoom, 0);
  for (std::size_t index = 0; index < layout.parts.size(); ++index) {
    const PagePart& part = layout.parts[index];
    // records must already hold one slot per part, as build_page resizes it. The slot at this
    // part's index receives its record, and a gap's slot stays null.
    std::unique_ptr<RenderedTree>* record = records ? &(*records)[index] : nullptr;
    switch (part.kind) {
      case PagePart::Kind::kGap:
        lines->addSpacing(std::max(0, part.gap));
        break;
      case PagePart::Kind::kScrolling:
        // Stretch 1 gives the scrolling part all the height the bands and gaps leave.
        lines->addWidget(new PageScrollArea(part.content, sides, page, record), 1);
        break;
      case PagePart::Kind::kBand:
        lines->addWidget(centred_band(part.content, fixed_sides, page, false, record));
        break;
    }
  }
  return page;
}

bool has_scrolling_part(toolkit::Column& column) {
  const auto children = column.children();
  // Only direct children count. A scrollable deeper down is found by holds_scrollable in
  // page_layout instead.
  return std::any_of(children.begin(), children.end(),
                     [](toolkit::Widget* child) { return as<toolkit::Scrollable>(child); });
}

}  // namespace

PageScrollArea::PageScrollArea(toolkit::Widget* content, QMargins margins, QWidget* parent,
                               std::unique_ptr<RenderedTree>* record)
    : QScrollArea(parent) {
  setFrameShape(QFrame::NoFrame);
  setWidgetResizable(true);
  setFocusPolicy(Qt::NoFocus);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  QScrollBar* bar = verticalScrollBar();
  // The bar starts disabled. rangeChanged then enables it only while high exceeds low, that is
  // while there is something to scroll.
  bar->setEnabled(false);
  connect(bar, &QScrollBar::rangeChanged, bar,
          [bar](int low, int high) { bar->setEnabled(high > low); });
  // The holder goes in before the page is built into it, so the page is
  // never moved to a new parent afterwards.
  auto* holder = new QWidget;
  holder->setProperty("vantryRole", "scroll");
  setWidget(holder);
  auto* layout = new QVBoxLayout(holder);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(centred_band(content, margins, holder, true, record));
  // Neither the viewport nor the holder fills its background, so the window colour behind them
  // shows through.
  viewport()->setAutoFillBackground(false);
  holder->setAutoFillBackground(false);
}

PageLayout page_layout(toolkit::Widget& page) {
  toolkit::Widget& inner = unframed(page);
  PageLayout layout;
  auto* column = as<toolkit::Column>(&inner);
  // A column with a Scrollable child becomes a split page: each child becomes one part in order,
  // and the column's spacing is kept.
  if (column && has_scrolling_part(*column)) {
    layout.form = PageForm::kSplit;
    layout.spacing = column->spacing;
    for (toolkit::Widget* child : column->children()) {
      if (auto* gap = as<toolkit::Gap>(child)) {
        // The gap height is copied as it stands; build_split_page clamps a negative one to zero.
        layout.parts.push_back({PagePart::Kind::kGap, gap->height, nullptr});
      } else if (auto* scrollable = as<toolkit::Scrollable>(child)) {
        layout.parts.push_back({PagePart::Kind::kScrolling, 0, scrollable->child.get()});
      } else {
        layout.parts.push_back({PagePart::Kind::kBand, 0, child});
      }
    }
    return layout;
  }
  // Otherwise there is one part: a Scrollable page scrolls its own child, and a page with a
  // Scrollable deeper inside is built directly so it is not nested in a second scroll area.
  // Anything else goes whole into the window's scrolling area.
  if (auto* scrollable = as<toolkit::Scrollable>(&inner)) {
    layout.parts.push_back({PagePart::Kind::kScrolling, 0, scrollable->child.get()});
  } else if (holds_scrollable(inner)) {
    layout.form = PageForm::kDirect;
    layout.parts.push_back({PagePart::Kind::kBand, 0, &inner});
  } else {
    layout.parts.push_back({PagePart::Kind::kScrolling, 0, &inner});
  }
  return layout;
}

QWidget* build_page(toolkit::Widget& page, QWidget* parent, PartRecords* records) {
  const PageLayout layout = page_layout(page);
  if (records) {
    records->clear();
    // Resizing gives every part a null slot, to be filled by index as the parts are built.
    records->resize(layout.parts.size());
  }
  // parts is never empty here, since every branch of page_layout adds at least one part, so
  // front() is valid on both vectors.
  std::unique_ptr<RenderedTree>* first = records ? &records->front() : nullptr;
  toolkit::Widget* content = layout.parts.front().content;
  switch (layout.form) {
    case PageForm::kSplit:
      return build_split_page(layout, parent, records);
    case PageForm::kScrolling:
      return new PageScrollArea(content, kPageMargins, parent, first);
    case PageForm::kDirect:
      break;
  }
  // A direct page is built into the caller's parent with no frame. With records, the RenderedTree
  // in the first slot builds it and its widget is returned.
  if (!first) return build(*content, Axis::Vertical, parent, nullptr);
  *first = std::make_unique<RenderedTree>(*content, *parent);
  return (*first)->widget();
}

}  // namespace toolkit_qt::detail

namespace toolkit_qt {

// The public entry point passes no records, so no RenderedTree is kept for the parts it builds.
QWidget* render_page_into(toolkit::Widget& page, QWidget& parent) {
  return detail::build_page(page, &parent);
}

}  // namespace toolkit_qt
