#pragma once

#include <cstddef>

#include "rendered_node.h"

class QWidget;

namespace toolkit {
class Widget;
}

namespace toolkit_qt::detail {

// What bringing rendered widgets in line with a newer tree did: subtrees
// built and deleted, and widgets whose shown content was set anew.
struct ReconcileCounts {
  std::size_t built = 0;
  std::size_t removed = 0;
  std::size_t touched = 0;
};

// The widgets built for a tree, with a record of what each was built from,
// so that a newer tree can be shown by changing only what differs.
class RenderedTree {
 public:
  // Builds the widgets for `tree` inside `parent`, which owns them.
  RenderedTree(toolkit::Widget& tree, QWidget& parent);

  QWidget* widget() const;

  // Brings the widgets in line with `tree`: same widgets keep their QWidgets
  // (and so their focus and scroll position) and take on the new texts,
  // values and handlers; subtrees are built or deleted only where the
  // structure differs, matched by position and by the control ids inside
  // them. Returns false when the top of the tree itself differs (or its
  // widgets cannot be matched); the caller then builds the whole anew and
  // drops these widgets.
  bool reconcile(toolkit::Widget& tree, ReconcileCounts& counts);

 private:
  RenderedNode holder_;  // its only child is the node of the tree's top
};

}  // namespace toolkit_qt::detail
