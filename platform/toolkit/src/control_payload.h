#pragma once

#include <expected>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "toolkit/resources.h"

namespace toolkit::detail {

// Returns the value under `key` of a control payload, an object of the form
// {"control": id, key: value}, when it is addressed to the control `id` (in
// its automation form).
// Otherwise returns the answer to give: not handled when it names another
// control (that control may take it), failed with a short text when it is
// not such an object at all or the value is missing. Never throws.
std::expected<nlohmann::json, OperationOutcome> addressed_value(std::string_view payload,
                                                                std::string_view id,
                                                                const char* key);

// The action input for a control payload: {"control": id, key: value}, the
// id in its automation form; other text that is not UTF-8 is replaced rather
// than failing.
std::string control_input(std::string_view id, const char* key, const nlohmann::json& value);

// The control resource of a settable control.
Resource control_resource(std::string_view id, const char* kind, const std::string& title,
                          Action action);

}  // namespace toolkit::detail
