#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "toolkit/icon.h"
#include "toolkit/local_state.h"
#include "toolkit/text_entry.h"
#include "toolkit/widget.h"

namespace toolkit {

// Destructive marks a button that throws something away for good.
enum class ButtonStyle { Primary, Secondary, Text, Destructive };

// A push button identified by its control id. A button with an action sends
// something when pressed; one without only carries its id.
class Button final : public Widget {
 public:
  Button(std::string control_id, std::string text)
      : id(std::move(control_id)), label(std::move(text)) {}
  // Sets what pressing the button does.
  Button& on_action(std::function<void()> action) {
    handler = std::move(action);
    return *this;
  }
  // Presses the button as a click would.
  void press() const {
    if (handler) handler();
  }
  bool has_action() const { return static_cast<bool>(handler); }

  std::string_view type_name() const override { return "Button"; }
  std::vector<Resource> resources() const override;
  OperationOutcome handle_resource_operation(int execution_kind, std::string_view operation_type,
                                             std::string_view payload) override;

  std::string id;
  std::string label;
  Icon icon = Icon::kNone;
  ButtonStyle style = ButtonStyle::Secondary;
  std::string accessible_label;  // empty: the label
  std::function<void()> handler;
  // Buttons of one non-empty drag group can be dragged onto one another:
  // dropping one on this button calls `on_drop` with the dragged one's id.
  std::string drag_group;
  std::function<void(const std::string&)> on_drop;
};

// An on/off switch bound to a local state.
class Toggle final : public Widget {
 public:
  static std::unique_ptr<Toggle> from_state(State<bool> bound, std::string text) {
    auto toggle = std::make_unique<Toggle>();
    toggle->state = std::move(bound);
    toggle->label = std::move(text);
    return toggle;
  }
  // Switches as a click would: writes the bound state. Returns false when
  // there is no state or it refused the value.
  bool set(bool on) const;

  std::string_view type_name() const override { return "Toggle"; }
  // A toggle with a control id offers "set" with a boolean "on".
  std::vector<Resource> resources() const override;
  OperationOutcome handle_resource_operation(int execution_kind, std::string_view operation_type,
                                             std::string_view payload) override;
  std::string id;
  std::string label;
  State<bool> state;
};

// A number field bound to a local state.
class NumberInput final : public Widget {
 public:
  static std::unique_ptr<NumberInput> from_state(State<double> bound) {
    auto input = std::make_unique<NumberInput>();
    input->state = std::move(bound);
    return input;
  }
  NumberInput& with_id(std::string control_id) {
    id = std::move(control_id);
    return *this;
  }
  NumberInput& with_range(double low, double high) {
    minimum = low;
    maximum = high;
    return *this;
  }
  // Writes the bound state as typing would. Returns false for a value that
  // is not a finite number within the range (a whole number when the input
  // takes only those), when there is no state, or when the state refused it.
  bool set(double value) const;
  // Whether the input takes whole numbers only: a range with whole ends.
  // The field then shows no decimals, and a value it could not show is
  // refused rather than shown one way and kept another.
  bool whole_numbers() const;

  std::string_view type_name() const override { return "NumberInput"; }
  // An input with a control id offers "set" with a number "value".
  std::vector<Resource> resources() const override;
  OperationOutcome handle_resource_operation(int execution_kind, std::string_view operation_type,
                                             std::string_view payload) override;
  std::string id;
  std::string label;
  double minimum = 0.0;
  double maximum = 100.0;
  State<double> state;
};

// A one-line text field bound to a local state, which holds what is typed.
// A secret field shows dots instead of the characters, and what it holds is
// never written out: a dump leaves it out, and automation is offered
// nothing (a password is typed by the person, never sent over the bus).
class TextInput final : public Widget {
 public:
  static std::unique_ptr<TextInput> from_state(TextCell bound) {
    auto input = std::make_unique<TextInput>();
    input->state = std::move(bound);
    return input;
  }
  TextInput& with_id(std::string control_id) {
    id = std::move(control_id);
    return *this;
  }
  // Writes the bound state as typing would and calls the commit handler,
  // as leaving the field does. Returns false when there is no state or it
  // refused the text.
  bool set(std::string text) const;
  // Presses Enter in the field as a person would.
  void submit() const {
    if (on_submit) on_submit();
  }

  std::string_view type_name() const override { return "TextInput"; }
  // A field with a control id, unless secret, offers "set" with a string
  // "value".
  std::vector<Resource> resources() const override;
  OperationOutcome handle_resource_operation(int execution_kind, std::string_view operation_type,
                                             std::string_view payload) override;
  std::string id;
  std::string label;
  std::string placeholder;
  bool secret = false;
  TextCell state;
  // Called with the text when the user is done with the field (it loses the
  // focus after a change).
  std::function<void(const std::string&)> on_commit;
  // Called when Enter is pressed in the field.
  std::function<void()> on_submit;
};

// A segmented choice: one of several labelled segments, bound to an index
// state. Automation selects a segment as a click would.
class ToggleGroup final : public Widget {
 public:
  ToggleGroup(std::string control_id, std::vector<std::string> segment_labels,
              State<std::size_t> bound)
      : id(std::move(control_id)), segments(std::move(segment_labels)), state(std::move(bound)) {}
  // Selects the segment as a click would; returns false for an index out of range.
  bool select(std::size_t index) const;

  std::string_view type_name() const override { return "ToggleGroup"; }
  std::vector<Resource> resources() const override;
  OperationOutcome handle_resource_operation(int execution_kind, std::string_view operation_type,
                                             std::string_view payload) override;

  // The id automation selects segments under; the control id when empty.
  const std::string& selection_action_id() const {
    return selection_id.empty() ? id : selection_id;
  }

  std::string id;
  std::string selection_id;
  std::string label;
  std::vector<std::string> segments;
  State<std::size_t> state;
};

// A drop-down list of values with labels.
class Dropdown final : public Widget {
 public:
  struct Option {
    std::string value;
    std::string label;
  };
  Dropdown& with_id(std::string control_id) {
    id = std::move(control_id);
    return *this;
  }
  Dropdown& with_placeholder(std::string text) {
    placeholder = std::move(text);
    return *this;
  }
  Dropdown& set_value_options(std::vector<Option> values, std::optional<std::string> chosen) {
    options = std::move(values);
    selected = std::move(chosen);
    return *this;
  }
  Dropdown& publish_local_state(State<std::string> bound) {
    state = std::move(bound);
    return *this;
  }
  // Chooses a value as the user would: writes the bound state and calls the
  // change handler.
  void choose(const std::string& value) const;
  bool has_option(std::string_view value) const;

  std::string_view type_name() const override { return "Dropdown"; }
  // A dropdown with a control id offers "choose" with a string "value",
  // which must be one of its options, as with a click.
  std::vector<Resource> resources() const override;
  OperationOutcome handle_resource_operation(int execution_kind, std::string_view operation_type,
                                             std::string_view payload) override;
  std::string id;
  std::string label;
  std::string placeholder;
  std::vector<Option> options;
  std::optional<std::string> selected;
  State<std::string> state;
  std::function<void(const std::string&)> on_change;
};

}  // namespace toolkit
