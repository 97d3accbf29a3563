#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/controls.h"
#include "toolkit/widget.h"

namespace toolkit {

// Calls visit for every widget of the tree in depth-first tree order.
void walk(Widget& root, const std::function<void(Widget&)>& visit);

// Returns the n-th widget (tree order) whose control id is `id`, or null.
Widget* find_control(Widget& root, std::string_view id, std::size_t occurrence = 0);
Button* find_button(Widget& root, std::string_view id, std::size_t occurrence = 0);
std::vector<Button*> buttons(Widget& root);

// Returns every text the tree shows (texts, labels, banner titles and
// details, card titles, progress labels), in tree order.
std::vector<std::string> texts(Widget& root);
bool shows_text(Widget& root, std::string_view text);
std::size_t count_type(Widget& root, std::string_view type_name);

// Presses the n-th button with the id; returns false when there is none.
bool press(Widget& root, std::string_view id, std::size_t occurrence = 0);

// Returns the tree as indented lines: type, control id, texts and, for
// controls bound to a local state, the value they hold. Ids and dropdown
// values are in their automation form (see automation_id.h).
std::string dump(Widget& root);

// Returns the control id of a widget that has one, else empty.
std::string_view control_id(Widget& widget);

}  // namespace toolkit
