#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

class QSpacerItem;
class QWidget;

namespace toolkit {
class Widget;
}

namespace toolkit_qt::detail {

// What one widget of a tree was rendered from, kept beside the QWidget it
// became: the tree itself is replaced whole on every change, so a later tree
// is compared against these records instead of against the old tree.
struct RenderedNode {
  const std::type_info* type = nullptr;
  std::string id;           // the control id, for controls
  std::size_t shape = 0;    // the settings that decide how it is laid out
  std::size_t content = 0;  // what it shows, for widgets without children
  QWidget* widget = nullptr;
  QSpacerItem* space = nullptr;  // a gap laid out as plain space instead of a widget
  std::vector<std::unique_ptr<RenderedNode>> children;
};

// The record's fields that a tree widget decides by itself (no children,
// no QWidget).
RenderedNode describe(toolkit::Widget& widget);

// The first control id in the subtree, depth first; names a card by its
// first button, so an inserted card does not shift the others.
std::string_view subtree_key(const RenderedNode& node);
std::string_view subtree_key(toolkit::Widget& widget);

// Whether the widget is one the user presses or types into.
bool is_control(const RenderedNode& node);

// Adds the record of `widget` (without its QWidget) below `parent` and
// returns it: the builders record what they build as they go.
RenderedNode& record_child(RenderedNode& parent, toolkit::Widget& widget);

}  // namespace toolkit_qt::detail
