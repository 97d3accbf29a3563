/*
 * Reads a widget tree for automation and tests. A depth-first walk visits each widget before its
 * children, and the finders, text collectors, counters and dump are all built on it. own_texts and
 * state_note decide, per concrete widget type, what counts as shown text and held value. They do
 * this with dynamic_cast checks tried in a fixed order where the first match wins. Ids and text
 * values are written in automation form, so a dump shows them as set operations take them.
 */
#include "toolkit/inspect.h"

#include <sstream>

#include "toolkit/automation_id.h"
#include "toolkit/display.h"
#include "toolkit/layout.h"

namespace toolkit {

namespace {

// Pre-order recursion: the root is visited at depth 0 and each level adds one. The recursion goes
// as deep as the tree.
void walk_depth(Widget& widget, int depth, const std::function<void(Widget&, int)>& visit) {
  visit(widget, depth);
  for (Widget* child : widget.children()) walk_depth(*child, depth + 1, visit);
}

// Returns the texts a widget shows by itself, without its children.
std::vector<std::string> own_texts(Widget& widget) {
  // Only the first matching cast counts, so a widget matching several of these types is reported
  // by the earliest check.
  if (auto* text = dynamic_cast<Text*>(&widget)) return {text->text};
  if (auto* button = dynamic_cast<Button*>(&widget)) return {button->label};
  if (auto* banner = dynamic_cast<Banner*>(&widget)) return {banner->title, banner->detail};
  if (auto* card = dynamic_cast<Card*>(&widget)) {
    if (!card->title.empty()) return {card->title};
    return {};
  }
  if (auto* bar = dynamic_cast<ProgressBar*>(&widget)) {
    if (!bar->accessible_label.empty()) return {bar->accessible_label};
    return {};
  }
  if (auto* preview = dynamic_cast<PagePreview*>(&widget)) {
    // For example, current 2 and total 5 give "Page 2 of 5" after the title.
    return {preview->title,
            "Page " + std::to_string(preview->current) + " of " + std::to_string(preview->total)};
  }
  if (auto* sheet = dynamic_cast<SheetPreview*>(&widget)) return {sheet->caption};
  if (auto* toggle = dynamic_cast<Toggle*>(&widget)) return {toggle->label};
  if (auto* input = dynamic_cast<TextInput*>(&widget)) return {input->label};
  if (auto* group = dynamic_cast<ToggleGroup*>(&widget)) return group->segments;
  if (auto* dropdown = dynamic_cast<Dropdown*>(&widget)) {
    std::vector<std::string> labels;
    for (const auto& option : dropdown->options) labels.push_back(option.label);
    return labels;
  }
  return {};
}

// Returns what a bound control currently holds, so that a reader of the
// dump can tell which segment is picked or whether a switch is on.
std::string state_note(Widget& widget) {
  if (auto* group = dynamic_cast<ToggleGroup*>(&widget)) {
    // Shows the index as zero-based, e.g. " (selected 1)" for the second segment; an unbound group
    // gets no note.
    return group->state ? " (selected " + std::to_string(group->state->get()) + ")" : "";
  }
  if (auto* toggle = dynamic_cast<Toggle*>(&widget)) {
    return toggle->state ? (toggle->state->get() ? " (on)" : " (off)") : "";
  }
  if (auto* input = dynamic_cast<NumberInput*>(&widget)) {
    if (!input->state) return "";
    std::ostringstream value;
    value << input->state->get();
    return " (value " + value.str() + ")";
  }
  if (auto* input = dynamic_cast<TextInput*>(&widget)) {
    // What a secret field holds is never written out.
    if (!input->state || input->secret) return "";
    // The text is encoded, so a '%' typed into the field appears as "%25".
    return " (text \"" + encode_automation_id(input->state.get().text()) + "\")";
  }
  if (auto* dropdown = dynamic_cast<Dropdown*>(&widget)) {
    // A dropdown shows its preset choice until someone picks another.
    std::string value = dropdown->state ? dropdown->state->get() : std::string{};
    // An empty held value falls back to the preset selection, matching what Dropdown::resources
    // reports.
    if (value.empty() && dropdown->selected) value = *dropdown->selected;
    // In the form "set" takes, like the ids.
    const std::string shown = encode_automation_id(value);
    // With neither state nor preset there is no note. A bound dropdown with an empty value and no
    // preset shows (value "").
    return dropdown->state || dropdown->selected ? " (value \"" + shown + "\")" : "";
  }
  return "";
}

}  // namespace

void walk(Widget& root, const std::function<void(Widget&)>& visit) {
  // Drops the depth for callers that only need each widget once in pre-order.
  walk_depth(root, 0, [&](Widget& widget, int) { visit(widget); });
}

std::string_view control_id(Widget& widget) {
  if (auto* button = dynamic_cast<Button*>(&widget)) return button->id;
  if (auto* group = dynamic_cast<ToggleGroup*>(&widget)) return group->id;
  if (auto* dropdown = dynamic_cast<Dropdown*>(&widget)) return dropdown->id;
  if (auto* input = dynamic_cast<NumberInput*>(&widget)) return input->id;
  if (auto* input = dynamic_cast<TextInput*>(&widget)) return input->id;
  if (auto* toggle = dynamic_cast<Toggle*>(&widget)) return toggle->id;
  // Returns an empty id for non-controls, so an empty id passed to find_control matches every
  // widget that is not one of these control types.
  return {};
}

Widget* find_control(Widget& root, std::string_view id, std::size_t occurrence) {
  Widget* found = nullptr;
  std::size_t seen = 0;
  walk(root, [&](Widget& widget) {
    if (found || control_id(widget) != id) return;
    // occurrence is zero-based in walk order: occurrence 1 returns the second widget with that id.
    // After a find, the walk goes on but ignores the rest.
    if (seen++ == occurrence) found = &widget;
  });
  return found;
}

Button* find_button(Widget& root, std::string_view id, std::size_t occurrence) {
  Button* found = nullptr;
  std::size_t seen = 0;
  walk(root, [&](Widget& widget) {
    auto* button = dynamic_cast<Button*>(&widget);
    // Only buttons are counted here. Occurrence 0 is therefore the first button with the id, even
    // if another control with the same id comes earlier.
    if (found || !button || button->id != id) return;
    if (seen++ == occurrence) found = button;
  });
  return found;
}

std::vector<Button*> buttons(Widget& root) {
  std::vector<Button*> list;
  walk(root, [&](Widget& widget) {
    if (auto* button = dynamic_cast<Button*>(&widget)) list.push_back(button);
  });
  return list;
}

std::vector<std::string> texts(Widget& root) {
  std::vector<std::string> list;
  walk(root, [&](Widget& widget) {
    for (auto& text : own_texts(widget)) list.push_back(std::move(text));
  });
  return list;
}

bool shows_text(Widget& root, std::string_view text) {
  for (const auto& shown : texts(root)) {
    // A whole-text match: "Page 2" does not match a preview showing "Page 2 of 5".
    if (shown == text) return true;
  }
  return false;
}

std::size_t count_type(Widget& root, std::string_view type_name) {
  std::size_t count = 0;
  walk(root, [&](Widget& widget) {
    // Compares type_name exactly, so a subclass counts only under its own reported name.
    if (widget.type_name() == type_name) ++count;
  });
  return count;
}

bool press(Widget& root, std::string_view id, std::size_t occurrence) {
  Button* button = find_button(root, id, occurrence);
  if (!button) return false;
  button->press();
  return true;
}

std::string dump(Widget& root) {
  std::ostringstream out;
  walk_depth(root, 0, [&](Widget& widget, int depth) {
    // Indents two spaces per level, e.g. depth 3 gives six. Shown texts are written raw, while ids
    // are encoded.
    out << std::string(static_cast<std::size_t>(depth) * 2, ' ') << widget.type_name();
    if (auto id = control_id(widget); !id.empty()) out << " [" << encode_automation_id(id) << "]";
    for (const auto& text : own_texts(widget)) out << " \"" << text << "\"";
    out << state_note(widget) << '\n';
  });
  return out.str();
}

}  // namespace toolkit
