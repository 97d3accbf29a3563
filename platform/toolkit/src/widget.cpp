/*
 * Default Widget behaviour: sync and update forward to every child from children(),
 * take_structure_dirty clears and gathers dirty flags across the subtree, and no resource
 * operation is handled.
 */
#include "toolkit/widget.h"

namespace toolkit {

void Widget::sync(UpdateContext& context, UpdateReason reason) {
  for (Widget* child : children()) child->sync(context, reason);
}

bool Widget::update(UpdateContext& context, UpdateReason reason) {
  bool changed = false;
  // The child call comes before || so it still runs when changed is already true;
  // take_structure_dirty orders its own line the same way.
  for (Widget* child : children()) changed = child->update(context, reason) || changed;
  return changed;
}

bool Widget::take_structure_dirty() {
  bool dirty = structure_dirty_;
  structure_dirty_ = false;
  for (Widget* child : children()) dirty = child->take_structure_dirty() || dirty;
  return dirty;
}

OperationOutcome Widget::handle_resource_operation(int, std::string_view, std::string_view) {
  return OperationOutcome::not_handled();
}

}  // namespace toolkit
