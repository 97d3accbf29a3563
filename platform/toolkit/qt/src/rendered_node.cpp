/*
 * Makes and reads the RenderedNode records. describe fills a record from a widget's registered
 * kind, hashing its shape and content settings through Digest; subtree_key finds the first
 * non-empty control id depth first, in a record or in a live tree; record_child appends a
 * described record while a builder works.
 */
#include "rendered_node.h"

#include "digest.h"
#include "lazy_list.h"
#include "toolkit/widget.h"
#include "widget_kinds.h"

namespace toolkit_qt::detail {

RenderedNode describe(toolkit::Widget& widget) {
  RenderedNode node;
  node.type = &typeid(widget);
  const WidgetKind* kind = kind_of(widget);
  // A widget with no registered kind keeps only its type: zero shape and content, no id.
  if (!kind) return node;
  Digest shape;
  Digest content;
  if (kind->shape) kind->shape(widget, shape);
  if (kind->content) kind->content(widget, content);
  if (kind->id) {
    node.id = kind->id(widget);
    // A control's id is its object name, which a kept widget must take on.
    content.add(node.id);
  }
  node.shape = shape.value();
  node.content = content.value();
  return node;
}

std::string_view subtree_key(const RenderedNode& node) {
  if (!node.id.empty()) return node.id;
  // A list keeps the records of its rows itself.
  if (LazyList* list = as_lazy_list(node.widget)) return list->first_key();
  for (const auto& child : node.children) {
    if (std::string_view key = subtree_key(*child); !key.empty()) return key;
  }
  return {};
}

std::string_view subtree_key(toolkit::Widget& widget) {
  const WidgetKind* kind = kind_of(widget);
  if (kind && kind->id) {
    if (std::string_view key = kind->id(widget); !key.empty()) return key;
  }
  for (toolkit::Widget* child : widget.children()) {
    if (std::string_view key = subtree_key(*child); !key.empty()) return key;
  }
  return {};
}

bool is_control(const RenderedNode& node) {
  // The kind is found from the stored type, so no live widget is needed.
  const WidgetKind* kind = kind_of(*node.type);
  return kind && kind->id;
}

RenderedNode& record_child(RenderedNode& parent, toolkit::Widget& widget) {
  // The new record's widget and children start empty for the builder to fill.
  parent.children.push_back(std::make_unique<RenderedNode>(describe(widget)));
  return *parent.children.back();
}

}  // namespace toolkit_qt::detail
