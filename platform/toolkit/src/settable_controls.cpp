// Control resources of the controls that hold a value: a number input, a
// text field, an on/off switch and a dropdown. Automation sets them as the user would.
#include <cmath>
#include <utility>

#include "control_payload.h"
#include "toolkit/automation_id.h"
#include "toolkit/controls.h"

namespace toolkit {

namespace {

using detail::addressed_value;
using Json = nlohmann::json;

// Each settable control publishes one action with a single parameter and a sample input holding
// its current value.
Action set_action(const char* name, const char* title, const char* operation, std::string input,
                  ActionParameter parameter) {
  Action action;
  action.name = name;
  action.title = title;
  action.execution_kind = 1;
  action.operation_type = operation;
  action.input = std::move(input);
  action.parameters = {std::move(parameter)};
  return action;
}

// The range the input offers, read as its rendering reads it.
std::pair<double, double> usable_range(const NumberInput& input) {
  // Non-finite bounds fall back to 0 and 100, and reversed bounds are swapped, so minimum 10 with
  // maximum 2 gives [2, 10].
  double low = std::isfinite(input.minimum) ? input.minimum : 0.0;
  double high = std::isfinite(input.maximum) ? input.maximum : 100.0;
  if (low > high) std::swap(low, high);
  return {low, high};
}

OperationOutcome answer(bool accepted, const char* refusal) {
  // Keeps a control's refusal text specific while a success is always plain handled.
  return accepted ? OperationOutcome::handled() : OperationOutcome::failed(refusal);
}

}  // namespace

bool NumberInput::whole_numbers() const {
  const auto [low, high] = usable_range(*this);
  // Whole-number mode needs both bounds to be integral. [0, 100] refuses 2.5, but [0, 1.5] accepts
  // fractions.
  return std::floor(low) == low && std::floor(high) == high;
}

bool NumberInput::set(double value) const {
  const auto [low, high] = usable_range(*this);
  // NaN and infinities fail the finiteness test; unbound inputs refuse everything.
  if (!state || !std::isfinite(value) || value < low || value > high) return false;
  if (whole_numbers() && std::floor(value) != value) return false;
  // Returns the state's own answer, which may still refuse a value that passed these checks.
  return state->set(value);
}

std::vector<Resource> NumberInput::resources() const {
  if (id.empty()) return {};
  // An unbound input or a non-finite held value shows the low bound as the sample, keeping the
  // sample within the range and finite.
  const double current = state ? state->get() : usable_range(*this).first;
  const Json shown = std::isfinite(current) ? Json(current) : Json(usable_range(*this).first);
  return {detail::control_resource(
      id, "orva.control.number", label,
      set_action("set", "Set", kNumberSetOperation, detail::control_input(id, "value", shown),
                 {"value", "number", "New value"}))};
}

OperationOutcome NumberInput::handle_resource_operation(int, std::string_view operation_type,
                                                        std::string_view payload) {
  // An input without an id publishes nothing and never claims an operation.
  if (id.empty() || operation_type != kNumberSetOperation) return OperationOutcome::not_handled();
  const auto value = addressed_value(payload, id, "value");
  // Passes through not_handled for payloads naming another control, or failed for malformed ones.
  if (!value) return value.error();
  if (!value->is_number()) return OperationOutcome::failed("value must be a number");
  const auto [low, high] = usable_range(*this);
  const double number = value->get<double>();
  // Repeats set's checks to give each refusal its own message; set checks them again.
  if (!std::isfinite(number) || number < low || number > high)
    return OperationOutcome::failed("number out of range");
  if (whole_numbers() && std::floor(number) != number)
    return OperationOutcome::failed("value must be a whole number");
  // Reaching here, a refusal comes from an unbound input or from the state rejecting the value.
  return answer(set(number), "the number was not accepted");
}

bool TextInput::set(std::string text) const {
  // on_commit runs only after the state accepts the text.
  if (!state || !state.set(text)) return false;
  if (on_commit) on_commit(text);
  return true;
}

std::vector<Resource> TextInput::resources() const {
  // Secret fields publish nothing and ignore operations, so their content never appears in a
  // sample or a payload.
  if (id.empty() || secret) return {};
  const EnteredText current = state.get();
  return {detail::control_resource(
      id, "orva.control.text", label,
      set_action("set", "Set", kTextSetOperation,
                 detail::control_input(id, "value", encode_automation_id(current.text())),
                 {"value", "string", "New text"}))};
}

OperationOutcome TextInput::handle_resource_operation(int, std::string_view operation_type,
                                                      std::string_view payload) {
  if (id.empty() || secret || operation_type != kTextSetOperation)
    return OperationOutcome::not_handled();
  const auto value = addressed_value(payload, id, "value");
  if (!value) return value.error();
  if (!value->is_string()) return OperationOutcome::failed("value must be a string");
  // Written in the automation form, like every value that travels there.
  const auto text = decode_automation_id(value->get_ref<const std::string&>());
  // A broken escape such as "%4" fails here, before the field is touched.
  if (!text) return OperationOutcome::failed("value is not in the automation form");
  return answer(set(*text), "the text was not accepted");
}

// Unbound toggles refuse; otherwise the state decides.
bool Toggle::set(bool on) const { return state && state->set(on); }

std::vector<Resource> Toggle::resources() const {
  if (id.empty()) return {};
  // An unbound toggle is published as off.
  const bool current = state && state->get();
  return {detail::control_resource(
      id, "orva.control.toggle", label,
      set_action("set", "Set", kToggleSetOperation, detail::control_input(id, "on", current),
                 {"on", "boolean", "On or off"}))};
}

OperationOutcome Toggle::handle_resource_operation(int, std::string_view operation_type,
                                                   std::string_view payload) {
  if (id.empty() || operation_type != kToggleSetOperation) return OperationOutcome::not_handled();
  const auto value = addressed_value(payload, id, "on");
  if (!value) return value.error();
  if (!value->is_boolean()) return OperationOutcome::failed("on must be true or false");
  // Only a JSON boolean is taken, so 1 or "true" is refused above.
  return answer(set(value->get<bool>()), "the switch did not accept the value");
}

void Dropdown::choose(const std::string& value) const {
  // on_change runs even with no state bound, and whatever the state's set returns.
  if (state) state->set(value);
  if (on_change) on_change(value);
}

bool Dropdown::has_option(std::string_view value) const {
  for (const auto& option : options) {
    // Matches on the option's value, not its shown label.
    if (option.value == value) return true;
  }
  return false;
}

std::vector<Resource> Dropdown::resources() const {
  if (id.empty()) return {};
  std::string current = state ? state->get() : std::string{};
  // An empty held value falls back to the preset, as in the tree dump.
  if (current.empty()) current = selected.value_or(std::string{});
  return {detail::control_resource(
      id, "orva.control.dropdown", label,
      set_action("choose", "Choose", kDropdownChooseOperation,
                 detail::control_input(id, "value", encode_automation_id(current)),
                 {"value", "string", "Value of the option to choose"}))};
}

OperationOutcome Dropdown::handle_resource_operation(int, std::string_view operation_type,
                                                     std::string_view payload) {
  if (id.empty() || operation_type != kDropdownChooseOperation)
    return OperationOutcome::not_handled();
  const auto value = addressed_value(payload, id, "value");
  if (!value) return value.error();
  if (!value->is_string()) return OperationOutcome::failed("value must be a string");
  // Option values are queue names, so they travel in the automation form.
  const auto chosen = decode_automation_id(value->get_ref<const std::string&>());
  // Only what a click could pick: an option the dropdown offers.
  if (!chosen || !has_option(*chosen)) return OperationOutcome::failed("no such option");
  // Once the option is known to exist, choose is called and the result is handled, without reading
  // the state's answer.
  choose(*chosen);
  return OperationOutcome::handled();
}

}  // namespace toolkit
