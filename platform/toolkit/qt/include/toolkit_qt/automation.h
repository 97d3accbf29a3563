#pragma once

#include <cstddef>
#include <expected>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/resources.h"
#include "toolkit/widget.h"

namespace toolkit_qt {

// Why an automation request was not carried out.
struct AutomationError {
  enum class Kind { NotHandled, Failed, NotFound, InvalidArgument };
  Kind kind;
  std::string text;
};

template <typename T>
using AutomationResult = std::expected<T, AutomationError>;

// The longest text argument an automation request may carry.
inline constexpr std::size_t kMaxArgumentBytes = 64 * 1024;

// What automation clients can do with the running window: read the resource
// tree, invoke resource operations, press buttons, pick segments and read
// the page. Everything runs on the interface thread; after a request that
// may change state, `after_request` runs (the host's update cycle), so a
// later request sees the outcome just as after a click.
class Automation {
 public:
  Automation(std::function<toolkit::Widget&()> root, std::function<void()> after_request);

  // The root's resources followed by the control resources of the page, in
  // tree order, as a JSON array.
  std::string resources_json() const;
  // Offers the operation to the root, then to the page's widgets in tree
  // order; the first that handles it (or fails it) answers.
  AutomationResult<void> invoke(int execution_kind, std::string_view operation_type,
                                std::string_view payload);
  // Presses the n-th button (tree order) with the control id.
  AutomationResult<void> press(std::string_view control_id, int occurrence);
  // Selects a segment of the first segmented choice with the control id.
  AutomationResult<void> select(std::string_view control_id, int index);
  // Sets the first number input, switch or dropdown (tree order) with the
  // control id from text: a number; "on" or "off"; an option's value. It
  // goes through the control's own resource operation, so the same checks
  // apply.
  AutomationResult<void> set(std::string_view control_id, std::string_view value);
  // The page as indented text: types, texts and control ids.
  std::string show() const;

 private:
  std::function<toolkit::Widget&()> root_;
  std::function<void()> after_request_;
};

// Every resource the page's widgets offer, in tree order; the root's own
// resources are not included.
std::vector<toolkit::Resource> control_resources(toolkit::Widget& root);

// Writes resources as JSON: id, kind, title, actions (name, title,
// execution_kind, operation_type, input, parameters) and children.
std::string resources_to_json(const std::vector<toolkit::Resource>& resources);

}  // namespace toolkit_qt
