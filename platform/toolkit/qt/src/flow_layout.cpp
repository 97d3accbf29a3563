/*
 * Implements a wrapping line layout and the builder that uses it for rows made only of buttons and
 * spacers. arrange both measures and places: heightForWidth calls it without applying and
 * setGeometry with it, so the height reported for a width matches the placement. build_button_row
 * keeps spacers out of the flow and reads a leading spacer as a wish for right alignment. The
 * layout owns its items and deletes them with itself.
 */
#include "flow_layout.h"

#include <QWidget>
#include <algorithm>
#include <vector>

#include "render_internal.h"
#include "rendered_node.h"
#include "toolkit/controls.h"
#include "toolkit/layout.h"

namespace toolkit_qt::detail {

FlowLayout::FlowLayout(QWidget* parent, int spacing, Qt::Alignment line_alignment)
    : QLayout(parent), gap_(std::max(0, spacing)), line_alignment_(line_alignment) {
  setContentsMargins(0, 0, 0, 0);
}

FlowLayout::~FlowLayout() {
  while (QLayoutItem* item = takeAt(0)) delete item;
}

void FlowLayout::addItem(QLayoutItem* item) { items_.append(item); }

QLayoutItem* FlowLayout::itemAt(int index) const {
  return index >= 0 && index < items_.size() ? items_.at(index) : nullptr;
}

QLayoutItem* FlowLayout::takeAt(int index) {
  return index >= 0 && index < items_.size() ? items_.takeAt(index) : nullptr;
}

int FlowLayout::heightForWidth(int width) const { return arrange(QRect(0, 0, width, 0), false); }

QSize FlowLayout::minimumSize() const {
  // One item a line: the widest item is all the width the row needs.
  QSize least;
  for (QLayoutItem* item : items_) {
    if (!item->isEmpty()) least = least.expandedTo(item->minimumSize());
  }
  const QMargins m = contentsMargins();
  return least + QSize(m.left() + m.right(), m.top() + m.bottom());
}

// The hint puts every shown item on one line, side by side with gaps between them, as tall as the
// tallest item.
QSize FlowLayout::sizeHint() const {
  int width = 0;
  int height = 0;
  for (QLayoutItem* item : items_) {
    // Hidden items take neither space nor a gap.
    if (item->isEmpty()) continue;
    width += (width > 0 ? gap_ : 0) + item->sizeHint().width();
    height = std::max(height, item->sizeHint().height());
  }
  const QMargins m = contentsMargins();
  return {width + m.left() + m.right(), height + m.top() + m.bottom()};
}

void FlowLayout::setGeometry(const QRect& rect) {
  QLayout::setGeometry(rect);
  arrange(rect, true);
}

int FlowLayout::arrange(const QRect& rect, bool apply) const {
  const QRect area = rect.marginsRemoved(contentsMargins());
  struct Placed {
    QLayoutItem* item;
    QSize size;
  };
  std::vector<Placed> line;
  int top = area.top();
  int line_width = 0;
  int line_height = 0;
  // Lines are placed once complete, so that each can be aligned as a whole.
  auto close_line = [&] {
    if (line.empty()) return;
    int x = area.left();
    if (line_alignment_ & Qt::AlignRight) x = area.right() + 1 - line_width;
    for (const Placed& placed : line) {
      // Items shorter than the line are centred on it vertically; the integer division rounds the
      // offset down.
      const int y = top + (line_height - placed.size.height()) / 2;
      if (apply) placed.item->setGeometry(QRect(QPoint(x, y), placed.size));
      x += placed.size.width() + gap_;
    }
    top += line_height + gap_;
    line.clear();
    line_width = 0;
    line_height = 0;
  };
  for (QLayoutItem* item : items_) {
    if (item->isEmpty()) continue;
    // An item wider than the area is cut down to the area's width, but the next line raises it
    // back to at least its own minimum width, so it can still overflow.
    QSize size = item->sizeHint().boundedTo(QSize(area.width(), QWIDGETSIZE_MAX));
    size = size.expandedTo(item->minimumSize().boundedTo(QSize(area.width(), QWIDGETSIZE_MAX)));
    const int wanted = line_width + (line.empty() ? 0 : gap_) + size.width();
    // A line always takes its first item, even one that does not fit; only the items after it
    // break onto a new line.
    if (!line.empty() && wanted > area.width()) close_line();
    line_width += (line.empty() ? 0 : gap_) + size.width();
    line_height = std::max(line_height, size.height());
    line.push_back({item, size});
  }
  close_line();
  // An unchanged top means no line was placed; otherwise the gap after the last line is taken
  // back.
  const int used = top == area.top() ? 0 : top - gap_ - area.top();
  const QMargins m = contentsMargins();
  return used + m.top() + m.bottom();
}

}  // namespace toolkit_qt::detail

namespace toolkit_qt::detail {

// True only when at least one child is a Button and every child is a Button or a Spacer, so an
// empty row or a row of spacers alone gives false.
bool is_button_row(toolkit::Row& row) {
  const auto children = row.children();
  const auto is_button = [](toolkit::Widget* c) { return dynamic_cast<toolkit::Button*>(c); };
  const auto is_space = [](toolkit::Widget* c) { return dynamic_cast<toolkit::Spacer*>(c); };
  return std::any_of(children.begin(), children.end(), is_button) &&
         std::all_of(children.begin(), children.end(),
                     [&](toolkit::Widget* c) { return is_button(c) || is_space(c); });
}

QWidget* build_button_row(toolkit::Row& row, QWidget* parent, RenderedNode* node) {
  const auto children = row.children();
  // A row that opens with space pushes its buttons to the right edge.
  const bool to_the_right = !children.empty() && dynamic_cast<toolkit::Spacer*>(children.front());
  auto* widget = new QWidget(parent);
  auto* layout = new FlowLayout(widget, row.spacing, to_the_right ? Qt::AlignRight : Qt::AlignLeft);
  for (toolkit::Widget* child : children) {
    // The flow places its buttons itself; a spacer is only noted, so that
    // the record lists every child of the row.
    if (dynamic_cast<toolkit::Spacer*>(child)) {
      if (node) record_child(*node, *child);
      continue;
    }
    // Each button is built as a horizontal child of the row's widget and recorded under the same
    // node.
    layout->addWidget(build(*child, Axis::Horizontal, widget, node));
  }
  return widget;
}

}  // namespace toolkit_qt::detail
