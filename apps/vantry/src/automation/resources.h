#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "messages/messages.h"
#include "model/snapshot.h"
#include "toolkit/resources.h"

namespace vantry::automation {

inline constexpr const char* kOperationType = "vantry.operation";

// Returns the application resource with its actions and, once a snapshot
// exists, one child per printer, document and scanner.
std::vector<toolkit::Resource> resource_tree(const std::optional<ServiceSnapshot>& snapshot);

// Turns an invocation into the message it asks for, or into an outcome
// (not handled, or failed with a short text) when it asks for none.
std::variant<AppMessage, toolkit::OperationOutcome> read_operation(int execution_kind,
                                                                   std::string_view operation_type,
                                                                   std::string_view payload);

}  // namespace vantry::automation
