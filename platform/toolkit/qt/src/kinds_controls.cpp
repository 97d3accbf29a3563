// The kinds the user presses or types into. A control bound to a local
// state follows the state by itself; another cell, or anything else it was
// built with, gives a new control.
#include <QPushButton>

#include "handler_slot.h"
#include "kind_entry.h"
#include "toolkit/controls.h"
#include "toolkit/display.h"

namespace toolkit_qt::detail {

namespace {

// Stands for a state by the address of the object it holds, not by its value: the same cell keeps
// the digest while its value changes, and a new cell with an equal value changes it.
const void* cell(const auto& state) { return static_cast<const void*>(state.get()); }

// The button is the one control here with a show function, so only its label and accessible label
// are taken on in place; style, icon and drag group go into the shape.
struct ButtonKind {
  using Type = toolkit::Button;
  static std::string_view id(const Type& button) { return button.id; }
  static void shape(const Type& button, Digest& digest) {
    digest.all(static_cast<int>(button.style), static_cast<int>(button.icon), button.drag_group);
  }
  static void content(const Type& button, Digest& digest) {
    digest.all(button.label, button.accessible_label);
  }
  static QWidget* make(const Type& button) { return build_button(button); }
  static void show(QWidget& built, const Type& source) {
    auto* button = qobject_cast<QPushButton*>(&built);
    if (!button) return;
    button->setText(button_text(source.label));
    button->setObjectName(qt_text(source.id));
    // An empty accessible label falls back to the label: label "Print" with accessible label ""
    // gives the accessible name "Print".
    button->setAccessibleName(
        qt_text(source.accessible_label.empty() ? source.label : source.accessible_label));
  }
  // Copies the newest tree's handlers into the control's slot, so a kept button runs them; a
  // widget without a slot gets none.
  static void bind(QWidget& built, const Type& button) {
    if (HandlerSlot* handlers = HandlerSlot::of(&built)) {
      handlers->press = button.handler;
      handlers->drop = button.on_drop;
    }
  }
};

// With no show or bind, a new label or another state cell gives a new toggle.
struct ToggleKind {
  using Type = toolkit::Toggle;
  static std::string_view id(const Type& toggle) { return toggle.id; }
  static void content(const Type& toggle, Digest& digest) {
    digest.all(toggle.label, cell(toggle.state));
  }
  static QWidget* make(const Type& toggle) { return build_toggle(toggle); }
};

struct NumberInputKind {
  using Type = toolkit::NumberInput;
  static std::string_view id(const Type& input) { return input.id; }
  static void content(const Type& input, Digest& digest) {
    digest.all(input.label, input.minimum, input.maximum, cell(input.state));
  }
  static QWidget* make(const Type& input) { return build_number_input(input); }
};

struct TextInputKind {
  using Type = toolkit::TextInput;
  static std::string_view id(const Type& input) { return input.id; }
  static void content(const Type& input, Digest& digest) {
    digest.all(input.label, input.placeholder, input.secret, input.state.identity());
  }
  static QWidget* make(const Type& input) { return build_text_input(input); }
  // The commit handler goes into choose and the submit handler into press, the two slot fields a
  // text input uses.
  static void bind(QWidget& built, const Type& input) {
    if (HandlerSlot* handlers = HandlerSlot::of(&built)) {
      handlers->choose = input.on_commit;
      handlers->press = input.on_submit;
    }
  }
};

struct ToggleGroupKind {
  using Type = toolkit::ToggleGroup;
  static std::string_view id(const Type& group) { return group.id; }
  static void content(const Type& group, Digest& digest) {
    digest.all(group.label, cell(group.state));
    for (const std::string& segment : group.segments) digest.add(segment);
  }
  static QWidget* make(const Type& group) { return build_toggle_group(group); }
};

struct DropdownKind {
  using Type = toolkit::Dropdown;
  static std::string_view id(const Type& dropdown) { return dropdown.id; }
  static void content(const Type& dropdown, Digest& digest) {
    // Whether a value is selected is hashed beside value_or(""), so no selection and a selected
    // empty string differ.
    digest.all(dropdown.label, dropdown.placeholder, dropdown.selected.has_value(),
               dropdown.selected.value_or(std::string{}), cell(dropdown.state));
    for (const auto& option : dropdown.options) digest.all(option.value, option.label);
  }
  static QWidget* make(const Type& dropdown) { return build_dropdown(dropdown); }
  static void bind(QWidget& built, const Type& dropdown) {
    // Only choose is set here; the slot's press and drop are left as they were.
    if (HandlerSlot* handlers = HandlerSlot::of(&built)) handlers->choose = dropdown.on_change;
  }
};

struct CropEditorKind {
  using Type = toolkit::ImageCropEditor;
  static std::string_view id(const Type& editor) { return editor.id; }
  static void content(const Type& editor, Digest& digest) {
    // The pixels enter by the address of their buffer, not by their contents, so a new buffer
    // means a new editor even with equal pixels.
    digest.all(static_cast<const void*>(editor.rgba.get()), static_cast<int>(editor.format),
               editor.width, editor.height, cell(editor.selection),
               static_cast<int>(editor.quarter_turns));
  }
  static QWidget* make(const Type& editor) { return build_crop_editor(editor); }
};

}  // namespace

// Appends the seven control kinds to the caller's table, after whatever it already holds.
void add_control_kinds(std::vector<WidgetKind>& kinds) {
  kinds.push_back(kind_entry<ButtonKind>());
  kinds.push_back(kind_entry<ToggleKind>());
  kinds.push_back(kind_entry<NumberInputKind>());
  kinds.push_back(kind_entry<TextInputKind>());
  kinds.push_back(kind_entry<ToggleGroupKind>());
  kinds.push_back(kind_entry<DropdownKind>());
  kinds.push_back(kind_entry<CropEditorKind>());
}

}  // namespace toolkit_qt::detail
