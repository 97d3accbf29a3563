// The layout kinds: what decides how each places its children. Their
// builders (render.cpp) build the children inside them.
#include <algorithm>

#include "kind_entry.h"
#include "lazy_list.h"
#include "toolkit/layout.h"

namespace toolkit_qt::detail {

namespace {

using toolkit::Widget;

template <typename T>
const T* as(const Widget& widget) {
  return typeid(widget) == typeid(T) ? static_cast<const T*>(&widget) : nullptr;
}

struct ColumnKind {
  using Type = toolkit::Column;
  static void shape(const Type& column, Digest& digest) {
    // A column with a part that takes the spare height has no closing stretch.
    bool fills = false;
    for (const toolkit::WidgetBox& item : column.items) {
      fills = fills || (item && (as<toolkit::Spacer>(*item) || as<toolkit::Scrollable>(*item)));
    }
    digest.all(column.spacing, fills);
  }
  static QWidget* make(Type& column, Axis, QWidget* parent, RenderedNode* node) {
    return build_column(column, parent, node);
  }
};

struct RowKind {
  using Type = toolkit::Row;
  // How a row places its children depends on all of them at once (whether
  // they are blocks, their set widths), so any such change rebuilds the row.
  static void shape(Type& row, Digest& digest) {
    digest.add(row.spacing);
    for (const toolkit::WidgetBox& item : row.items) {
      if (!item) continue;
      digest.all(typeid(*item).hash_code(), item->children().empty());
      if (const auto* box = as<toolkit::Container>(*item)) digest.all(box->size, box->max_width);
    }
  }
  static QWidget* make(Type& row, Axis, QWidget* parent, RenderedNode* node) {
    return build_row(row, parent, node);
  }
};

struct ListKind {
  using Type = toolkit::List;
  static void shape(const Type& list, Digest& digest) { digest.add(list.spacing); }
  static QWidget* make(Type& list, Axis, QWidget* parent, RenderedNode*) {
    return build_list(list, parent);
  }
  // Rows are built after the tree was handed over: from the newest one.
  static void bind(QWidget& built, const Type& list) {
    if (LazyList* lazy = as_lazy_list(&built)) lazy->set_source(list);
  }
};

struct ContainerKind {
  using Type = toolkit::Container;
  static void shape(const Type& box, Digest& digest) {
    digest.all(box.size, box.height, box.max_width);
  }
  static QWidget* make(Type& box, Axis, QWidget* parent, RenderedNode* node) {
    return build_container(box, parent, node);
  }
};

struct ScrollableKind {
  using Type = toolkit::Scrollable;
  static QWidget* make(Type& scrollable, Axis, QWidget* parent, RenderedNode* node) {
    return build_scrollable(scrollable, parent, node);
  }
};

struct CardKind {
  using Type = toolkit::Card;
  static void shape(const Type& card, Digest& digest) {
    digest.all(card.title, !card.body, !card.action, card.compact);
  }
  static QWidget* make(Type& card, Axis, QWidget* parent, RenderedNode* node) {
    return build_card(card, parent, node);
  }
};

struct CardGridKind {
  using Type = toolkit::CardGrid;
  static void shape(const Type& grid, Digest& digest) { digest.add(grid.columns); }
  static QWidget* make(Type& grid, Axis, QWidget* parent, RenderedNode* node) {
    return build_card_grid(grid, parent, node);
  }
};

struct SpacerKind {
  using Type = toolkit::Spacer;
  static QWidget* make(Type&, Axis axis, QWidget* parent, RenderedNode*) {
    auto* spacer = new QWidget(parent);
    if (axis == Axis::Horizontal)
      spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    else
      spacer->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Expanding);
    return spacer;
  }
};

// A gap where it cannot be plain layout space (a column with spacing, a
// row): an empty widget of its height.
struct GapKind {
  using Type = toolkit::Gap;
  static void content(const Type& gap, Digest& digest) { digest.add(gap.height); }
  static QWidget* make(Type&, Axis, QWidget* parent, RenderedNode*) { return new QWidget(parent); }
  static void show(QWidget& built, const Type& gap) {
    built.setFixedHeight(std::max(0, gap.height));
  }
};

}  // namespace

void add_layout_kinds(std::vector<WidgetKind>& kinds) {
  kinds.push_back(kind_entry<ColumnKind>());
  kinds.push_back(kind_entry<RowKind>());
  kinds.push_back(kind_entry<ListKind>());
  kinds.push_back(kind_entry<ContainerKind>());
  kinds.push_back(kind_entry<ScrollableKind>());
  kinds.push_back(kind_entry<CardKind>());
  kinds.push_back(kind_entry<CardGridKind>());
  kinds.push_back(kind_entry<SpacerKind>());
  kinds.push_back(kind_entry<GapKind>());
}

}  // namespace toolkit_qt::detail
