#include "reconcile.h"

#include <QBoxLayout>
#include <QScrollArea>
#include <QWidget>
#include <algorithm>
#include <iterator>
#include <span>
#include <vector>

#include "lazy_list.h"
#include "press_guard.h"
#include "render_internal.h"
#include "toolkit/layout.h"
#include "widget_kinds.h"

namespace toolkit_qt::detail {

namespace {

using Nodes = std::vector<std::unique_ptr<RenderedNode>>;
using Fresh = std::span<toolkit::Widget* const>;

// The layout that holds a widget's children, where children can be put in
// and taken out one by one. Rows and grids place every child with regard to
// all the others and are rebuilt whole when their children change.
QBoxLayout* children_layout(const RenderedNode& node) {
  if (!node.widget || *node.type == typeid(toolkit::Row) ||
      *node.type == typeid(toolkit::CardGrid)) {
    return nullptr;
  }
  if (auto* area = qobject_cast<QScrollArea*>(node.widget)) {
    return area->widget() ? qobject_cast<QBoxLayout*>(area->widget()->layout()) : nullptr;
  }
  return qobject_cast<QBoxLayout*>(node.widget->layout());
}

int index_in(QBoxLayout& layout, const RenderedNode& node) {
  return node.widget ? layout.indexOf(node.widget) : layout.indexOf(node.space);
}

// Where the children from `begin` to `end` sit in the layout, or where they
// would go when there are none; -1 when the layout does not hold them.
int insertion_index(QBoxLayout& layout, const Nodes& children, std::size_t begin, std::size_t end) {
  if (begin < end) return index_in(layout, *children[begin]);
  if (begin > 0) {
    const int before = index_in(layout, *children[begin - 1]);
    return before < 0 ? -1 : before + 1;
  }
  if (end < children.size()) return index_in(layout, *children[end]);
  return 0;
}

// Moves the last `count` items of the layout to start at `at`, keeping each
// item's stretch and alignment.
void move_last_items(QBoxLayout& layout, int count, int at) {
  for (int moved = 0; moved < count; ++moved) {
    const int from = layout.count() - (count - moved);
    const int stretch = layout.stretch(from);
    QLayoutItem* item = layout.takeAt(from);
    layout.insertItem(at + moved, item);
    layout.setStretch(at + moved, stretch);
  }
}

void remove_from(QBoxLayout& layout, const RenderedNode& node) {
  if (node.widget) {
    layout.removeWidget(node.widget);
    node.widget->hide();
    // Later: the widget may be the one whose click led here.
    node.widget->deleteLater();
  } else if (const int index = node.space ? layout.indexOf(node.space) : -1; index >= 0) {
    delete layout.takeAt(index);
  }
}

class Reconciler {
 public:
  explicit Reconciler(ReconcileCounts& counts) : counts_(counts) {}

  // Brings the node in line with `fresh`; false when it must be replaced.
  bool update(RenderedNode& node, toolkit::Widget& fresh, QBoxLayout* within);

 private:
  bool update_content(RenderedNode& node, toolkit::Widget& fresh, QBoxLayout* within);
  bool update_children(RenderedNode& node, toolkit::Widget& fresh);
  bool update_rows(LazyList& list, toolkit::List& fresh);
  bool update_or_replace(RenderedNode& node, QBoxLayout* layout, std::size_t index,
                         toolkit::Widget& fresh);
  bool replace(RenderedNode& node, QBoxLayout* layout, std::size_t begin, std::size_t end,
               Fresh fresh);

  ReconcileCounts& counts_;
};

bool Reconciler::update(RenderedNode& node, toolkit::Widget& fresh, QBoxLayout* within) {
  if (*node.type != typeid(fresh)) return false;
  const RenderedNode look = describe(fresh);
  if (look.shape != node.shape) return false;
  if (look.content != node.content) {
    if (!update_content(node, fresh, within)) return false;
    // A control that now says something else is a new control under the
    // pointer, and is guarded as one.
    if (node.widget && is_control(node)) mark_appeared(*node.widget);
    node.content = look.content;
    node.id = look.id;
    ++counts_.touched;
  }
  const WidgetKind* kind = kind_of(fresh);
  if (node.widget && kind && kind->bind) kind->bind(*node.widget, fresh);
  if (auto* list = dynamic_cast<toolkit::List*>(&fresh)) {
    LazyList* lazy = as_lazy_list(node.widget);
    return lazy && update_rows(*lazy, *list);
  }
  return update_children(node, fresh);
}

// A list keeps the rows it built where they are matched as the children of
// a column are; the rest wait, unbuilt, until they come into view.
bool Reconciler::update_rows(LazyList& list, toolkit::List& fresh) {
  const std::vector<toolkit::Widget*> kids = fresh.children();
  Nodes olds = list.take_records();
  Nodes kept(kids.size());
  const std::size_t old_count = olds.size();
  const std::size_t new_count = kids.size();
  const auto same_place = [&](std::size_t old_index, std::size_t new_index) {
    const auto& old = olds[old_index];
    toolkit::Widget& kid = *kids[new_index];
    return old && *old->type == typeid(kid) &&
           (old_count == new_count || subtree_key(*old) == subtree_key(kid));
  };
  const auto keep = [&](std::size_t old_index, std::size_t new_index) {
    if (update(*olds[old_index], *kids[new_index], nullptr)) {
      kept[new_index] = std::move(olds[old_index]);
    }
  };
  if (old_count == new_count) {
    for (std::size_t index = 0; index < old_count; ++index) {
      if (same_place(index, index)) keep(index, index);
    }
  } else {
    std::size_t prefix = 0;
    for (; prefix < old_count && prefix < new_count && same_place(prefix, prefix); ++prefix)
      keep(prefix, prefix);
    for (std::size_t back = 0; back < old_count - prefix && back < new_count - prefix &&
                               same_place(old_count - 1 - back, new_count - 1 - back);
         ++back) {
      keep(old_count - 1 - back, new_count - 1 - back);
    }
  }
  for (auto& old : olds) {
    if (!old) continue;
    ++counts_.removed;
    LazyList::discard(std::move(old));
  }
  list.put_records(std::move(kept));
  counts_.built += list.build_wanted();
  return true;
}

bool Reconciler::update_content(RenderedNode& node, toolkit::Widget& fresh, QBoxLayout* within) {
  if (node.widget) {
    // A kind that cannot show new content in place is built anew.
    const WidgetKind* kind = kind_of(fresh);
    if (!kind || !kind->show) return false;
    kind->show(*node.widget, fresh);
    return true;
  }
  auto* gap = dynamic_cast<toolkit::Gap*>(&fresh);
  if (!node.space || !gap || !within) return false;
  node.space->changeSize(0, std::max(0, gap->height), QSizePolicy::Minimum, QSizePolicy::Fixed);
  within->invalidate();
  return true;
}

bool Reconciler::update_children(RenderedNode& node, toolkit::Widget& fresh) {
  const std::vector<toolkit::Widget*> kids = fresh.children();
  Nodes& olds = node.children;
  if (kids.empty() && olds.empty()) return true;
  QBoxLayout* layout = children_layout(node);
  const std::size_t old_count = olds.size();
  const std::size_t new_count = kids.size();
  // With as many children as before they are matched by position alone;
  // otherwise the control ids inside them tell which were kept.
  const auto same_place = [&](std::size_t old_index, std::size_t new_index) {
    const RenderedNode& old = *olds[old_index];
    toolkit::Widget& kid = *kids[new_index];
    return *old.type == typeid(kid) &&
           (old_count == new_count || subtree_key(old) == subtree_key(kid));
  };
  std::size_t prefix = 0;
  while (prefix < old_count && prefix < new_count && same_place(prefix, prefix)) ++prefix;
  std::size_t suffix = 0;
  while (suffix < old_count - prefix && suffix < new_count - prefix &&
         same_place(old_count - 1 - suffix, new_count - 1 - suffix)) {
    ++suffix;
  }
  // The ends first: their positions hold until the middle is replaced.
  for (std::size_t index = 0; index < prefix; ++index) {
    if (!update_or_replace(node, layout, index, *kids[index])) return false;
  }
  for (std::size_t back = 0; back < suffix; ++back) {
    const std::size_t index = old_count - 1 - back;
    if (!update_or_replace(node, layout, index, *kids[new_count - 1 - back])) return false;
  }
  if (prefix + suffix == old_count && prefix + suffix == new_count) return true;
  return replace(node, layout, prefix, old_count - suffix,
                 Fresh(kids).subspan(prefix, new_count - suffix - prefix));
}

bool Reconciler::update_or_replace(RenderedNode& node, QBoxLayout* layout, std::size_t index,
                                   toolkit::Widget& fresh) {
  if (update(*node.children[index], fresh, layout)) return true;
  toolkit::Widget* const one[] = {&fresh};
  return replace(node, layout, index, index + 1, one);
}

bool Reconciler::replace(RenderedNode& node, QBoxLayout* layout, std::size_t begin, std::size_t end,
                         Fresh fresh) {
  if (!layout) return false;
  const int at = insertion_index(*layout, node.children, begin, end);
  if (at < 0) return false;
  RenderedNode built;
  for (toolkit::Widget* kid : fresh) place_in_column(*layout, *kid, &built);
  move_last_items(*layout, static_cast<int>(fresh.size()), at);
  for (std::size_t index = begin; index < end; ++index) remove_from(*layout, *node.children[index]);
  const auto first = node.children.begin() + static_cast<std::ptrdiff_t>(begin);
  const auto position =
      node.children.erase(first, node.children.begin() + static_cast<std::ptrdiff_t>(end));
  node.children.insert(position, std::make_move_iterator(built.children.begin()),
                       std::make_move_iterator(built.children.end()));
  counts_.built += fresh.size();
  counts_.removed += end - begin;
  return true;
}

}  // namespace

RenderedTree::RenderedTree(toolkit::Widget& tree, QWidget& parent) {
  holder_.type = &typeid(void);
  build(tree, Axis::Vertical, &parent, &holder_);
}

QWidget* RenderedTree::widget() const {
  return holder_.children.size() == 1 ? holder_.children.front()->widget : nullptr;
}

bool RenderedTree::reconcile(toolkit::Widget& tree, ReconcileCounts& counts) {
  if (holder_.children.size() != 1) return false;
  return Reconciler(counts).update(*holder_.children.front(), tree, nullptr);
}

}  // namespace toolkit_qt::detail
