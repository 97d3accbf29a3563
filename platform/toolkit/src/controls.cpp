/*
 * Gives Button and ToggleGroup their automation resources and handlers for the operations those
 * resources advertise. resources publishes one resource named by kControlResourcePrefix plus the
 * encoded id, with a sample payload as the action input. The matching handler acts only on
 * payloads that carry that same encoded id. It returns not_handled for everything else, including
 * unparsable text, so another control can take the operation.
 */
#include "toolkit/controls.h"

#include <nlohmann/json.hpp>

#include "toolkit/automation_id.h"

namespace toolkit {

namespace {

// Ids are written in their automation form, which is valid UTF-8; the
// replacement only guards against a throw should anything else slip in.
template <typename Json>
std::string dump_json(const Json& value) {
  return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

std::vector<Resource> Button::resources() const {
  Action invoke;
  invoke.name = "invoke";
  invoke.title = label;
  // The advertised execution kind depends on has_action: kChanges when it holds, kOpens otherwise.
  invoke.execution_kind = has_action() ? execution::kChanges : execution::kOpens;
  invoke.operation_type = kControlInvokeOperation;
  const std::string shown_id = encode_automation_id(id);
  // A button payload is just a JSON string of the encoded id: id save gives the input "save" in
  // quotes.
  invoke.input = dump_json(nlohmann::json(shown_id));
  return {Resource{
      std::string(kControlResourcePrefix) + shown_id, "orva.control", label, {invoke}, {}}};
}

OperationOutcome Button::handle_resource_operation(int, std::string_view operation_type,
                                                   std::string_view payload) {
  if (operation_type != kControlInvokeOperation) return OperationOutcome::not_handled();
  auto parsed = nlohmann::json::parse(payload, nullptr, false);
  // Unlike the settable controls, a malformed payload here yields not_handled rather than failed.
  if (parsed.is_discarded() || !parsed.is_string() ||
      parsed.get<std::string>() != encode_automation_id(id)) {
    return OperationOutcome::not_handled();
  }
  press();
  return OperationOutcome::handled();
}

bool ToggleGroup::select(std::size_t index) const {
  // Refuses an index past the last segment or a group without bound state; otherwise the state is
  // set unconditionally.
  if (index >= segments.size() || !state) return false;
  state->set(index);
  return true;
}

std::vector<Resource> ToggleGroup::resources() const {
  Action select_action;
  select_action.name = "select";
  select_action.title = "Select";
  select_action.execution_kind = execution::kChanges;
  select_action.operation_type = kSegmentedSelectOperation;
  nlohmann::ordered_json input;
  const std::string shown_id = encode_automation_id(selection_action_id());
  input["control"] = shown_id;
  // The sample input selects segment 0. Callers replace it using the declared index parameter.
  input["index"] = 0;
  select_action.input = dump_json(input);
  select_action.parameters = {{"index", "integer", "Zero-based segment index"}};
  return {Resource{std::string(kControlResourcePrefix) + shown_id,
                   "orva.control.segmented",
                   label,
                   {select_action},
                   {}}};
}

OperationOutcome ToggleGroup::handle_resource_operation(int, std::string_view operation_type,
                                                        std::string_view payload) {
  if (operation_type != kSegmentedSelectOperation) return OperationOutcome::not_handled();
  auto parsed = nlohmann::json::parse(payload, nullptr, false);
  if (parsed.is_discarded() || !parsed.is_object()) return OperationOutcome::not_handled();
  auto control = parsed.find("control");
  if (control == parsed.end() || !control->is_string() ||
      control->get<std::string>() != encode_automation_id(selection_action_id())) {
    return OperationOutcome::not_handled();
  }
  // A missing index defaults to 0, so {"control": id} alone selects the first segment. An index
  // that is present but not an integer, such as 1.5, is refused.
  std::int64_t index = 0;
  if (auto found = parsed.find("index"); found != parsed.end()) {
    if (!found->is_number_integer())
      return OperationOutcome::failed("segment index must be an integer");
    index = found->get<std::int64_t>();
  }
  // Negative indexes are rejected before the cast. Indexes that are too large, e.g. 3 with three
  // segments, are rejected by select; both give the same message.
  if (index < 0 || !select(static_cast<std::size_t>(index))) {
    return OperationOutcome::failed("segment index out of range");
  }
  return OperationOutcome::handled();
}

}  // namespace toolkit
