#pragma once

#include <string>
#include <vector>

namespace toolkit {

// How an action is carried out; the numbers are what automation clients see.
namespace execution {
inline constexpr int kNone = 0;     // not an invocation of an action
inline constexpr int kChanges = 1;  // changes something or starts work
inline constexpr int kOpens = 2;    // opens a page
}  // namespace execution

// One parameter of an action, as automation clients see it.
struct ActionParameter {
  std::string name;
  std::string type;  // "integer", "number", "boolean", "string"
  std::string description;
};

// One entry of a resource's action list.
struct Action {
  std::string name;
  std::string title;
  int execution_kind = execution::kChanges;
  std::string operation_type;
  std::string input;  // JSON text
  std::vector<ActionParameter> parameters;
};

// A thing automation clients can find and act on.
struct Resource {
  std::string id;
  std::string kind;
  std::string title;
  std::vector<Action> actions;
  std::vector<Resource> children;
};

// The answer to a resource operation.
struct OperationOutcome {
  enum class Kind { NotHandled, Handled, Failed };
  Kind kind = Kind::NotHandled;
  std::string message;  // set for Failed

  static OperationOutcome not_handled() { return {}; }
  static OperationOutcome handled() { return {Kind::Handled, {}}; }
  static OperationOutcome failed(std::string text) { return {Kind::Failed, std::move(text)}; }
};

inline constexpr const char* kControlInvokeOperation = "orva.ui.control.invoke";
inline constexpr const char* kSegmentedSelectOperation = "orva.ui.segmented.select";
inline constexpr const char* kNumberSetOperation = "orva.ui.number.set";
inline constexpr const char* kToggleSetOperation = "orva.ui.toggle.set";
inline constexpr const char* kDropdownChooseOperation = "orva.ui.dropdown.choose";
inline constexpr const char* kTextSetOperation = "orva.ui.text.set";
inline constexpr const char* kControlResourcePrefix = "orva.control:";

}  // namespace toolkit
