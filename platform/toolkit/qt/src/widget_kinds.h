#pragma once

#include <string_view>
#include <typeinfo>

#include "digest.h"

class QWidget;

namespace toolkit {
class Widget;
}

namespace toolkit_qt::detail {

enum class Axis;
struct RenderedNode;

// Everything the backend knows about one kind of tree widget, in one place,
// so that building a widget, telling whether a newer one differs and
// bringing a built one in line cannot drift apart:
// - `shape`: the fields whose change needs a new QWidget;
// - `content`: the fields `show` puts into a built one;
// - `make`: builds the QWidget for the shape (a layout kind builds its
//   children inside, recording them below `node` when that is given);
// - `show`: shows the content, after `make` and again on a reconcile;
// - `bind`: hands the widget the tree's handlers, likewise.
// A field of a kind is added to its shape or content and read in `make`
// or `show`; nothing else needs to learn of it.
struct WidgetKind {
  const std::type_info* type = nullptr;
  // Whether the user presses or types into it (guarded when it appears).
  bool control = false;
  std::string_view (*id)(const toolkit::Widget&) = nullptr;
  void (*shape)(toolkit::Widget&, Digest&) = nullptr;
  void (*content)(toolkit::Widget&, Digest&) = nullptr;
  QWidget* (*make)(toolkit::Widget&, Axis, QWidget* parent, RenderedNode* node) = nullptr;
  void (*show)(QWidget&, const toolkit::Widget&) = nullptr;
  void (*bind)(QWidget&, const toolkit::Widget&) = nullptr;
};

// The description of the widget's kind; null for kinds the toolkit does not
// know (a program's own wrappers), which show their children only.
const WidgetKind* kind_of(const toolkit::Widget& widget);
const WidgetKind* kind_of(const std::type_info& type);

}  // namespace toolkit_qt::detail
