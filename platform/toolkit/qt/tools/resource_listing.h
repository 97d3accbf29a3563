#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace vantryctl {

// One action found in a resource tree: what an invocation needs.
struct FoundAction {
  int execution_kind = 0;
  std::string operation_type;
  std::string input;
};

// Finds the action of the first resource (depth first) with the id.
// Returns nothing when the resource or its action is not there.
std::optional<FoundAction> find_action(const nlohmann::json& resources,
                                       const std::string& resource_id,
                                       const std::string& action_name);

// The resource tree as indented lines: each resource with its title and
// kind, each action with its execution kind and title.
std::string readable(const nlohmann::json& resources);

}  // namespace vantryctl
