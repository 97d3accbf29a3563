#pragma once

#include <QWidget>
#include <vector>

#include "render_internal.h"
#include "widget_kinds.h"

namespace toolkit_qt::detail {

// Makes the description of a kind from a struct of static functions for its
// type `K::Type`: `shape`, `content`, `show`, `bind` and `id` where the kind
// has them, and `make` taking either just the widget (a leaf, placed in its
// parent afterwards) or the widget, axis, parent and record node.
template <typename K>
WidgetKind kind_entry() {
  using T = typename K::Type;
  using toolkit::Widget;
  WidgetKind kind;
  kind.type = &typeid(T);
  if constexpr (requires(T & t) { K::id(t); })
    kind.id = [](const Widget& w) -> std::string_view { return K::id(static_cast<const T&>(w)); };
  if constexpr (requires(T & t, Digest & d) { K::shape(t, d); })
    kind.shape = [](Widget& w, Digest& d) { K::shape(static_cast<T&>(w), d); };
  if constexpr (requires(T & t, Digest & d) { K::content(t, d); })
    kind.content = [](Widget& w, Digest& d) { K::content(static_cast<T&>(w), d); };
  if constexpr (requires(QWidget & q, const T& t) { K::show(q, t); })
    kind.show = [](QWidget& q, const Widget& w) { K::show(q, static_cast<const T&>(w)); };
  if constexpr (requires(QWidget & q, const T& t) { K::bind(q, t); })
    kind.bind = [](QWidget& q, const Widget& w) { K::bind(q, static_cast<const T&>(w)); };
  if constexpr (requires(T & t) { K::make(t, Axis::Vertical, nullptr, nullptr); }) {
    kind.make = [](Widget& w, Axis axis, QWidget* parent, RenderedNode* node) {
      return K::make(static_cast<T&>(w), axis, parent, node);
    };
  } else {
    kind.make = [](Widget& w, Axis, QWidget* parent, RenderedNode*) {
      QWidget* made = K::make(static_cast<const T&>(w));
      if (parent) made->setParent(parent);
      return made;
    };
  }
  return kind;
}

// The descriptions of each group of kinds (widget_kinds.cpp puts them in
// one table).
void add_layout_kinds(std::vector<WidgetKind>& kinds);
void add_display_kinds(std::vector<WidgetKind>& kinds);
void add_control_kinds(std::vector<WidgetKind>& kinds);

}  // namespace toolkit_qt::detail
