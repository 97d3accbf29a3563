#include "widget_kinds.h"

#include <vector>

#include "kind_entry.h"
#include "toolkit/widget.h"

namespace toolkit_qt::detail {

namespace {

const std::vector<WidgetKind>& all_kinds() {
  static const std::vector<WidgetKind> kinds = [] {
    std::vector<WidgetKind> made;
    add_layout_kinds(made);
    add_display_kinds(made);
    add_control_kinds(made);
    return made;
  }();
  return kinds;
}

}  // namespace

const WidgetKind* kind_of(const std::type_info& type) {
  // Two dozen kinds: a look down the list is as quick as a hash.
  for (const WidgetKind& kind : all_kinds()) {
    if (*kind.type == type) return &kind;
  }
  return nullptr;
}

const WidgetKind* kind_of(const toolkit::Widget& widget) { return kind_of(typeid(widget)); }

}  // namespace toolkit_qt::detail
