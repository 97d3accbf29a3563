#include "toolkit_qt/render.h"

#include <QFrame>
#include <QLabel>
#include <QResizeEvent>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

#include "card_grid.h"
#include "flow_layout.h"
#include "page_frame.h"
#include "press_guard.h"
#include "render_internal.h"
#include "rendered_node.h"
#include "widget_kinds.h"

namespace toolkit_qt {

namespace detail {

namespace {

using toolkit::Widget;

constexpr int kCardPadding = 20;
constexpr int kCompactEdge = 8;
constexpr int kCompactSide = 16;

// A box whose preferred width is its size setting rather than its content's.
class SizedBox : public QWidget {
 public:
  SizedBox(int preferred_width, QWidget* parent)
      : QWidget(parent), preferred_width_(preferred_width) {}
  QSize sizeHint() const override {
    QSize hint = QWidget::sizeHint();
    if (preferred_width_ > 0) hint.setWidth(preferred_width_);
    return hint;
  }
  int preferred_width() const { return preferred_width_; }
  // The widest the box grows beside other blocks; stacked, it takes the
  // whole width like the blocks above and below it.
  void set_most_width(int most) {
    most_width_ = most;
    setMaximumWidth(most);
  }
  void set_stacked(bool stacked) {
    if (most_width_ > 0) setMaximumWidth(stacked ? QWIDGETSIZE_MAX : most_width_);
  }

 private:
  int preferred_width_;
  int most_width_ = 0;
};

// A row of blocks (boxes, cards) that stacks them in a column when its width
// cannot hold them side by side at their least widths, so a narrow window
// shows every block whole instead of squeezing one away or scrolling
// sideways. A box's size setting counts as its least width here.
class ReflowRow : public QWidget {
 public:
  ReflowRow(int spacing, QWidget* parent) : QWidget(parent), layout_(new QHBoxLayout(this)) {
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(std::max(0, spacing));
    // The row reports its stacked least width itself; the layout would
    // otherwise hold it at the side-by-side one.
    layout_->setSizeConstraint(QLayout::SetNoConstraint);
  }
  QBoxLayout& layout_box() { return *layout_; }

  QSize minimumSizeHint() const override {
    int widest = 0;
    for (QWidget* block : blocks()) widest = std::max(widest, least_width(block));
    return {widest, layout_->minimumSize().height()};
  }

 protected:
  void resizeEvent(QResizeEvent* event) override {
    QWidget::resizeEvent(event);
    const auto wanted = event->size().width() >= side_by_side_width() ? QBoxLayout::LeftToRight
                                                                      : QBoxLayout::TopToBottom;
    if (layout_->direction() == wanted) return;
    layout_->setDirection(wanted);
    for (QWidget* block : blocks()) {
      if (auto* box = dynamic_cast<SizedBox*>(block))
        box->set_stacked(wanted == QBoxLayout::TopToBottom);
    }
    updateGeometry();
  }

 private:
  static int least_width(QWidget* block) {
    const auto* box = dynamic_cast<SizedBox*>(block);
    const int set = box ? box->preferred_width() : 0;
    return std::max(block->minimumSizeHint().width(), set);
  }
  std::vector<QWidget*> blocks() const {
    std::vector<QWidget*> found;
    for (int i = 0; i < layout_->count(); ++i) {  // the closing stretch has no widget
      if (QWidget* w = layout_->itemAt(i)->widget()) found.push_back(w);
    }
    return found;
  }
  int side_by_side_width() const {
    const auto all = blocks();
    int total = layout_->spacing() * std::max(0, static_cast<int>(all.size()) - 1);
    for (QWidget* block : all) total += least_width(block);
    return total;
  }

  QBoxLayout* layout_;
};

template <typename T>
bool is(Widget& widget) {
  return dynamic_cast<T*>(&widget) != nullptr;
}

// Controls and pictures keep their natural width instead of filling a column.
bool keeps_natural_width(Widget& w) {
  return is<toolkit::Button>(w) || is<toolkit::IconWidget>(w) || is<toolkit::PagePreview>(w) ||
         is<toolkit::Toggle>(w) || is<toolkit::NumberInput>(w) || is<toolkit::ToggleGroup>(w);
}

bool is_leaf(Widget& w) { return w.children().empty(); }

// Rows of two or more blocks and nothing else may stack (see ReflowRow).
bool holds_only_blocks(toolkit::Row& row) {
  const auto children = row.children();
  return children.size() >= 2 && std::all_of(children.begin(), children.end(), [](Widget* c) {
           return !is<toolkit::Spacer>(*c) && !is<toolkit::Gap>(*c) && !is_leaf(*c);
         });
}

// A row whose children all have a natural or set width gets the spare room
// after them instead of stretching them.
bool packs_to_start(toolkit::Row& row) {
  return std::all_of(row.items.begin(), row.items.end(), [](const toolkit::WidgetBox& item) {
    if (!item) return true;
    if (auto* box = dynamic_cast<toolkit::Container*>(item.get()))
      return box->size > 0 && box->max_width == 0;
    return keeps_natural_width(*item) || is<toolkit::Dropdown>(*item) || is<toolkit::Image>(*item);
  });
}

QBoxLayout* bare_layout(QWidget* owner, Axis axis, int spacing) {
  QBoxLayout* layout = axis == Axis::Vertical ? static_cast<QBoxLayout*>(new QVBoxLayout(owner))
                                              : static_cast<QBoxLayout*>(new QHBoxLayout(owner));
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(std::max(0, spacing));
  return layout;
}

void add_to_column(QBoxLayout& layout, Widget& child, RenderedNode* node) {
  // Between items without spacing a gap is plain layout space: a page has
  // hundreds of them, and a widget each would be styled and laid out.
  if (auto* gap = dynamic_cast<toolkit::Gap*>(&child); gap && layout.spacing() == 0) {
    layout.addSpacing(std::max(0, gap->height));
    if (node) record_child(*node, child).space = layout.itemAt(layout.count() - 1)->spacerItem();
    return;
  }
  QWidget* built = build(child, Axis::Vertical, layout.parentWidget(), node);
  // A scrolling area takes the spare height, so what follows it (a footer)
  // sits at the bottom instead of halfway down the window.
  if (is<toolkit::Spacer>(child) || is<toolkit::Scrollable>(child))
    layout.addWidget(built, 1);
  else if (keeps_natural_width(child))
    layout.addWidget(built, 0, Qt::AlignLeft);
  else
    layout.addWidget(built);
}

void add_to_row(QBoxLayout& layout, Widget& child, bool beside_blocks, RenderedNode* node) {
  QWidget* built = build(child, Axis::Horizontal, layout.parentWidget(), node);
  auto* box = dynamic_cast<toolkit::Container*>(&child);
  if (is<toolkit::Spacer>(child))
    layout.addWidget(built, 1);
  else if (box && box->max_width > 0)
    layout.addWidget(built, 100);
  else if (is<toolkit::IconWidget>(child) && beside_blocks)
    layout.addWidget(built, 0, Qt::AlignTop);
  else if (is_leaf(child))
    layout.addWidget(built, 0, Qt::AlignVCenter);
  else
    layout.addWidget(built);
}

}  // namespace

QWidget* build_column(toolkit::Column& column, QWidget* parent, RenderedNode* node) {
  auto* widget = new QWidget(parent);
  QBoxLayout* layout = bare_layout(widget, Axis::Vertical, column.spacing);
  bool has_spacer = false;
  for (Widget* child : column.children()) {
    add_to_column(*layout, *child, node);
    has_spacer = has_spacer || is<toolkit::Spacer>(*child) || is<toolkit::Scrollable>(*child);
  }
  // Spare height stays below the content instead of pulling it apart.
  if (!has_spacer) layout->addStretch(1);
  return widget;
}

QWidget* build_row(toolkit::Row& row, QWidget* parent, RenderedNode* node) {
  const auto children = row.children();
  if (is_button_row(row)) return build_button_row(row, parent, node);
  if (holds_only_blocks(row)) {
    auto* reflow = new ReflowRow(row.spacing, parent);
    for (Widget* child : children) add_to_row(reflow->layout_box(), *child, true, node);
    if (packs_to_start(row)) reflow->layout_box().addStretch(1);
    return reflow;
  }
  auto* widget = new QWidget(parent);
  QBoxLayout* layout = bare_layout(widget, Axis::Horizontal, row.spacing);
  const bool beside_blocks =
      std::any_of(children.begin(), children.end(), [](Widget* c) { return !is_leaf(*c); });
  for (Widget* child : children) add_to_row(*layout, *child, beside_blocks, node);
  if (packs_to_start(row)) layout->addStretch(1);
  return widget;
}

QWidget* build_container(toolkit::Container& box, QWidget* parent, RenderedNode* node) {
  auto* widget = new SizedBox(box.size, parent);
  if (box.height > 0) widget->setFixedHeight(box.height);
  if (box.max_width > 0) {
    widget->set_most_width(box.max_width);
    widget->setSizePolicy(QSizePolicy::Expanding, widget->sizePolicy().verticalPolicy());
  }
  if (box.child) add_to_column(*bare_layout(widget, Axis::Vertical, 0), *box.child, node);
  return widget;
}

QWidget* build_scrollable(toolkit::Scrollable& scrollable, QWidget* parent, RenderedNode* node) {
  auto* area = new QScrollArea(parent);
  area->setFrameShape(QFrame::NoFrame);
  area->setFocusPolicy(Qt::NoFocus);
  area->setWidgetResizable(true);
  area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  auto* holder = new QWidget;
  holder->setProperty("vantryRole", "scroll");
  // The holder goes in before the page is built into it, so the page is
  // never moved to a new parent afterwards.
  area->setWidget(holder);
  QBoxLayout* layout = bare_layout(holder, Axis::Vertical, 0);
  layout->setContentsMargins(24, 24, 24, 32);
  if (scrollable.child) add_to_column(*layout, *scrollable.child, node);
  layout->addStretch(1);
  area->viewport()->setAutoFillBackground(false);
  holder->setAutoFillBackground(false);
  return area;
}

namespace {

QFrame* card_frame(QWidget* parent) {
  auto* frame = new QFrame(parent);
  frame->setProperty("vantryRole", "card");
  return frame;
}

// A row of a long list: the title above the body at the left, the action
// beside them, so that a row is two lines high.
QWidget* fill_compact_card(toolkit::Card& card, QFrame* frame, RenderedNode* node) {
  QBoxLayout* outer = bare_layout(frame, Axis::Horizontal, 16);
  outer->setContentsMargins(kCompactSide, kCompactEdge, kCompactSide, kCompactEdge);
  auto* lines = new QVBoxLayout;
  lines->setContentsMargins(0, 0, 0, 0);
  lines->setSpacing(0);
  outer->addLayout(lines, 1);
  if (!card.title.empty()) {
    lines->addWidget(make_label(card.title, 15, toolkit::TextStyle::Heading));
    lines->addSpacing(2);
  }
  if (card.body) add_to_column(*lines, *card.body, node);
  if (card.action) {
    outer->addWidget(build(*card.action, Axis::Horizontal, frame, node), 0, Qt::AlignVCenter);
  }
  return frame;
}

}  // namespace

QWidget* build_card(toolkit::Card& card, QWidget* parent, RenderedNode* node) {
  QFrame* frame = card_frame(parent);
  if (card.compact) return fill_compact_card(card, frame, node);
  QBoxLayout* layout = bare_layout(frame, Axis::Vertical, 0);
  layout->setContentsMargins(kCardPadding, kCardPadding, kCardPadding, kCardPadding);
  if (!card.title.empty()) {
    layout->addWidget(make_label(card.title, 18, toolkit::TextStyle::Heading));
    layout->addSpacing(12);
  }
  if (card.body) add_to_column(*layout, *card.body, node);
  if (card.action) {
    layout->addSpacing(16);
    add_to_column(*layout, *card.action, node);
  }
  return frame;
}

QWidget* build_card_grid(toolkit::CardGrid& grid, QWidget* parent, RenderedNode* node) {
  auto* widget = new QWidget(parent);
  auto* layout = new CardGridLayout(widget, std::clamp(grid.columns, 1, 12), 16);
  for (Widget* child : grid.children())
    layout->addWidget(build(*child, Axis::Vertical, widget, node));
  return widget;
}

namespace {

// A widget type the toolkit does not know (the program's own wrappers)
// shows its children, and nothing of its own.
QWidget* build_other(Widget& widget, QWidget* parent, RenderedNode* node) {
  auto* holder = new QWidget(parent);
  QBoxLayout* layout = bare_layout(holder, Axis::Vertical, 0);
  for (Widget* child : widget.children()) add_to_column(*layout, *child, node);
  return holder;
}

}  // namespace

// Widgets are created inside their parent, top down: a subtree moved to a
// new parent has every widget in it restyled by the application style
// sheet, so building bottom up would restyle each widget once per level
// above it. Leaves hold at most a few widgets of their own and are moved
// once.
QWidget* build(Widget& widget, Axis parent_axis, QWidget* parent, RenderedNode* record) {
  RenderedNode* node = record ? &record_child(*record, widget) : nullptr;
  const WidgetKind* kind = kind_of(widget);
  QWidget* built =
      kind ? kind->make(widget, parent_axis, parent, node) : build_other(widget, parent, node);
  if (kind && kind->show) kind->show(*built, widget);
  if (kind && kind->bind) kind->bind(*built, widget);
  if (node) node->widget = built;
  if (kind && kind->id) mark_appeared(*built);
  return built;
}

void place_in_column(QBoxLayout& layout, Widget& child, RenderedNode* record) {
  add_to_column(layout, child, record);
}

}  // namespace detail

toolkit::Widget& page_of(toolkit::Widget& root) {
  const auto children = root.children();
  return children.size() == 1 ? *children.front() : root;
}

std::unique_ptr<QWidget> render(toolkit::Widget& tree) {
  return std::unique_ptr<QWidget>(detail::build(tree, detail::Axis::Vertical, nullptr, nullptr));
}

QWidget* render_into(toolkit::Widget& tree, QWidget& parent) {
  return detail::build(tree, detail::Axis::Vertical, &parent, nullptr);
}

}  // namespace toolkit_qt
