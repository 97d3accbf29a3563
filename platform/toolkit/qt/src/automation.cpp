/*
 * Carries out automation requests against the widget tree that the root function returns at the
 * moment of each call. Requests find their target by walking the page below the root in tree order
 * and matching controls by the encoded automation form of their ids. `set` turns a text word into
 * a JSON payload and passes it through the control's own resource operation. Once a request
 * reaches a control and gets a Handled or Failed outcome, `after_request` runs before the answer
 * returns. Resource listings are written straight into a string rather than built as a JSON tree.
 */
#include "toolkit_qt/automation.h"

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

#include "toolkit/automation_id.h"
#include "toolkit/controls.h"
#include "toolkit/inspect.h"
#include "toolkit_qt/render.h"

namespace toolkit_qt {

namespace {

using Json = nlohmann::json;

AutomationError error(AutomationError::Kind kind, std::string text) {
  return {kind, std::move(text)};
}

// Succeeds when the argument is at most kMaxArgumentBytes (65536) long; 65537 bytes yields
// InvalidArgument with a message built from `what`, such as "payload is too long".
std::expected<void, AutomationError> check_size(std::string_view argument, std::string_view what) {
  if (argument.size() <= kMaxArgumentBytes) return {};
  return std::unexpected(
      error(AutomationError::Kind::InvalidArgument, std::string(what) + " is too long"));
}

// Appends text as a JSON string. Names reported by devices are not always
// valid UTF-8; bad bytes become U+FFFD instead of failing the listing.
void append_string(std::string& out, const std::string& text) {
  out += Json(text).dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Writes `"key":value` with no separator; callers place the commas. The key is copied unescaped,
// so only plain literal keys belong here.
void append_field(std::string& out, const char* key, const std::string& text) {
  out += '"';
  out += key;
  out += "\":";
  append_string(out, text);
}

void append_action(std::string& out, const toolkit::Action& action) {
  out += '{';
  append_field(out, "name", action.name);
  out += ',';
  append_field(out, "title", action.title);
  // execution_kind goes out as a JSON number, unlike the other fields, which are strings.
  out += ",\"execution_kind\":" + std::to_string(action.execution_kind) + ',';
  append_field(out, "operation_type", action.operation_type);
  out += ',';
  append_field(out, "input", action.input);
  out += ",\"parameters\":[";
  // Only the first parameter object goes without a leading comma, so an empty list gives "[]".
  for (std::size_t index = 0; index < action.parameters.size(); ++index) {
    const auto& parameter = action.parameters[index];
    out += index == 0 ? "{" : ",{";
    append_field(out, "name", parameter.name);
    out += ',';
    append_field(out, "type", parameter.type);
    out += ',';
    append_field(out, "description", parameter.description);
    out += '}';
  }
  out += "]}";
}

// Writes the records field by field: a listing of a few thousand documents
// is built on every request, and a JSON tree of it would cost several times
// as much as the text.
void append_resources(std::string& out, const std::vector<toolkit::Resource>& resources) {
  // An empty vector writes "[]", which also ends the recursion through `children`.
  out += '[';
  for (std::size_t index = 0; index < resources.size(); ++index) {
    const auto& resource = resources[index];
    out += index == 0 ? "{" : ",{";
    append_field(out, "id", resource.id);
    out += ',';
    append_field(out, "kind", resource.kind);
    out += ',';
    append_field(out, "title", resource.title);
    out += ",\"actions\":[";
    for (std::size_t action = 0; action < resource.actions.size(); ++action) {
      if (action > 0) out += ',';
      append_action(out, resource.actions[action]);
    }
    out += "],\"children\":";
    // Nested resources recurse, so the JSON nesting follows the depth of the resource tree.
    append_resources(out, resource.children);
    out += '}';
  }
  out += ']';
}

// The page's widgets below the root, in tree order.
std::vector<toolkit::Widget*> page_widgets(toolkit::Widget& root) {
  std::vector<toolkit::Widget*> widgets;
  // The walk visits the root too, and it is dropped by address because callers deal with the
  // root's own resources and operations separately.
  toolkit::walk(root, [&](toolkit::Widget& widget) {
    if (&widget != &root) widgets.push_back(&widget);
  });
  return widgets;
}

// Clients name controls by the automation form of their ids, the only form
// that survives D-Bus when an id holds bytes that are not UTF-8.
bool named(std::string_view raw_id, std::string_view shown_id) {
  // The raw id is encoded and compared, never decoded, so a client's text matches only the exact
  // encoded form.
  return toolkit::encode_automation_id(raw_id) == shown_id;
}

toolkit::Button* find_named_button(toolkit::Widget& root, std::string_view id,
                                   std::size_t occurrence) {
  for (toolkit::Button* button : toolkit::buttons(root)) {
    // The post-decrement counts down only on matching buttons, because && short-circuits:
    // occurrence 1 skips the first "save" button and returns the second.
    if (named(button->id, id) && occurrence-- == 0) return button;
  }
  return nullptr;
}

toolkit::ToggleGroup* find_segmented(toolkit::Widget& root, std::string_view id) {
  for (toolkit::Widget* widget : page_widgets(root)) {
    // Only the first ToggleGroup whose id matches is returned; later groups with the same id can't
    // be reached.
    auto* group = dynamic_cast<toolkit::ToggleGroup*>(widget);
    if (group && named(group->id, id)) return group;
  }
  return nullptr;
}

// What a settable control needs to be set from a vantryctl word: its
// operation type and the JSON value, or why the word does not fit.
struct SetRequest {
  const char* operation_type;
  // The payload field the value goes under: "value" or, for a switch, "on".
  const char* key;
  Json value;
};

// The branch follows the control's dynamic type. Because find_settable returns only number inputs,
// non-secret text inputs, switches and dropdowns, the final fallback serves dropdowns.
std::expected<SetRequest, AutomationError> set_request(toolkit::Widget& control,
                                                       std::string_view text) {
  const auto invalid = [](const char* why) {
    return std::unexpected(error(AutomationError::Kind::InvalidArgument, why));
  };
  if (dynamic_cast<toolkit::NumberInput*>(&control)) {
    double number = 0.0;
    // The whole text must parse: "2.5" passes, while "2.5x" (end short of the text), " 3", "" and
    // out-of-range values fail. "inf" and "nan" parse but are rejected by isfinite.
    const auto [end, problem] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (text.empty() || problem != std::errc{} || end != text.data() + text.size() ||
        !std::isfinite(number)) {
      return invalid("value must be a number");
    }
    return SetRequest{toolkit::kNumberSetOperation, "value", number};
  }
  if (dynamic_cast<toolkit::Toggle*>(&control)) {
    // Only the exact lowercase words count, so "On" or "true" is rejected.
    if (text == "on" || text == "off")
      return SetRequest{toolkit::kToggleSetOperation, "on", text == "on"};
    return invalid("value must be on or off");
  }
  if (dynamic_cast<toolkit::TextInput*>(&control)) {
    return SetRequest{toolkit::kTextSetOperation, "value", std::string(text)};
  }
  // The option's value is passed as given; the dropdown's own operation decides whether it names
  // an option.
  return SetRequest{toolkit::kDropdownChooseOperation, "value", std::string(text)};
}

toolkit::Widget* find_settable(toolkit::Widget& root, std::string_view id) {
  for (toolkit::Widget* widget : page_widgets(root)) {
    auto* text = dynamic_cast<toolkit::TextInput*>(widget);
    // A TextInput marked secret is never settable, so `set` answers NotFound for its id.
    const bool settable = dynamic_cast<toolkit::NumberInput*>(widget) || (text && !text->secret) ||
                          dynamic_cast<toolkit::Toggle*>(widget) ||
                          dynamic_cast<toolkit::Dropdown*>(widget);
    if (settable && named(toolkit::control_id(*widget), id)) return widget;
  }
  return nullptr;
}

}  // namespace

// Each widget's resources are moved into one flat list in walk order; their own children stay
// nested inside them.
std::vector<toolkit::Resource> control_resources(toolkit::Widget& root) {
  std::vector<toolkit::Resource> resources;
  for (toolkit::Widget* widget : page_widgets(root)) {
    for (auto& resource : widget->resources()) resources.push_back(std::move(resource));
  }
  return resources;
}

std::string resources_to_json(const std::vector<toolkit::Resource>& resources) {
  std::string out;
  append_resources(out, resources);
  return out;
}

Automation::Automation(std::function<toolkit::Widget&()> root, std::function<void()> after_request)
    : root_(std::move(root)), after_request_(std::move(after_request)) {}

std::string Automation::resources_json() const {
  toolkit::Widget& root = root_();
  std::vector<toolkit::Resource> all = root.resources();
  // The root's resources come first, then the page's, matching the order documented for
  // resources_json.
  for (auto& resource : control_resources(root)) all.push_back(std::move(resource));
  return resources_to_json(all);
}

AutomationResult<void> Automation::invoke(int execution_kind, std::string_view operation_type,
                                          std::string_view payload) {
  // Both sizes are checked before the root is touched, so an oversized request changes nothing.
  if (auto checked = check_size(operation_type, "operation type"); !checked) return checked;
  if (auto checked = check_size(payload, "payload"); !checked) return checked;
  toolkit::Widget& root = root_();
  toolkit::OperationOutcome outcome =
      root.handle_resource_operation(execution_kind, operation_type, payload);
  if (outcome.kind == toolkit::OperationOutcome::Kind::NotHandled) {
    // A handler may replace the page, so nothing of the list is touched
    // after the first widget that answers.
    for (toolkit::Widget* widget : page_widgets(root)) {
      outcome = widget->handle_resource_operation(execution_kind, operation_type, payload);
      if (outcome.kind != toolkit::OperationOutcome::Kind::NotHandled) break;
    }
  }
  // NotHandled returns without running after_request, since no handler acted.
  switch (outcome.kind) {
    case toolkit::OperationOutcome::Kind::NotHandled:
      return std::unexpected(error(AutomationError::Kind::NotHandled, "not handled"));
    case toolkit::OperationOutcome::Kind::Failed:
      // A failed operation still runs the update cycle, so the client's next request sees whatever
      // the handler left behind.
      after_request_();
      return std::unexpected(error(AutomationError::Kind::Failed, outcome.message));
    case toolkit::OperationOutcome::Kind::Handled:
      break;
  }
  after_request_();
  return {};
}

AutomationResult<void> Automation::press(std::string_view control_id, int occurrence) {
  if (auto checked = check_size(control_id, "control id"); !checked) return checked;
  // A negative value is rejected before the cast to size_t, where it would otherwise wrap to a
  // huge count.
  if (occurrence < 0)
    return std::unexpected(
        error(AutomationError::Kind::InvalidArgument, "occurrence must not be negative"));
  toolkit::Button* button =
      find_named_button(root_(), control_id, static_cast<std::size_t>(occurrence));
  if (!button) {
    std::string text = "no button \"" + std::string(control_id) + "\"";
    // The occurrence appears only when above zero, for example: no button "save" with occurrence
    // 2.
    if (occurrence > 0) text += " with occurrence " + std::to_string(occurrence);
    return std::unexpected(error(AutomationError::Kind::NotFound, std::move(text)));
  }
  button->press();
  after_request_();
  return {};
}

AutomationResult<void> Automation::select(std::string_view control_id, int index) {
  if (auto checked = check_size(control_id, "control id"); !checked) return checked;
  toolkit::ToggleGroup* group = find_segmented(root_(), control_id);
  if (!group) {
    return std::unexpected(error(AutomationError::Kind::NotFound,
                                 "no segmented choice \"" + std::string(control_id) + "\""));
  }
  // The index is checked for sign before the cast. A false answer from select is reported as
  // Failed, not InvalidArgument.
  if (index < 0 || !group->select(static_cast<std::size_t>(index))) {
    return std::unexpected(error(AutomationError::Kind::Failed, "segment index out of range"));
  }
  after_request_();
  return {};
}

AutomationResult<void> Automation::set(std::string_view control_id, std::string_view value) {
  if (auto checked = check_size(control_id, "control id"); !checked) return checked;
  if (auto checked = check_size(value, "value"); !checked) return checked;
  // An empty id goes straight to NotFound without walking the page.
  toolkit::Widget* control = control_id.empty() ? nullptr : find_settable(root_(), control_id);
  if (!control) {
    return std::unexpected(error(AutomationError::Kind::NotFound,
                                 "no settable control \"" + std::string(control_id) + "\""));
  }
  const auto request = set_request(*control, value);
  if (!request) return std::unexpected(request.error());
  // ordered_json keeps "control" first, giving for example {"control":"volume","value":2.5} or
  // {"control":"wifi","on":true}.
  nlohmann::ordered_json payload;
  payload["control"] = std::string(control_id);
  payload[request->key] = request->value;
  const std::string text = payload.dump(-1, ' ', false, Json::error_handler_t::replace);
  const toolkit::OperationOutcome outcome =
      control->handle_resource_operation(1, request->operation_type, text);
  if (outcome.kind == toolkit::OperationOutcome::Kind::NotHandled) {
    return std::unexpected(error(AutomationError::Kind::NotHandled, "not handled"));
  }
  // The cycle runs before a Failed answer is returned, as in invoke.
  after_request_();
  if (outcome.kind == toolkit::OperationOutcome::Kind::Failed) {
    return std::unexpected(error(AutomationError::Kind::Failed, outcome.message));
  }
  return {};
}

// Dumps the page tree that page_of picks, not the root itself.
std::string Automation::show() const { return toolkit::dump(page_of(root_())); }

}  // namespace toolkit_qt
