/*
 * Walks a JSON resource tree: an array of objects whose optional "children" arrays nest further
 * resources. It either finds one action by resource id and action name or renders the whole tree
 * as indented text. Both walks skip entries that are not objects, and they read text fields
 * leniently, so a missing or mistyped field becomes an empty string rather than an error.
 */
#include "resource_listing.h"

#include <sstream>

namespace vantryctl {

namespace {

std::string text_field(const nlohmann::json& object, const char* key) {
  auto found = object.find(key);
  // An absent key and a non-string value both give "", so callers cannot tell an absent field from
  // an empty one.
  return found != object.end() && found->is_string() ? found->get<std::string>() : std::string{};
}

const nlohmann::json* find_resource(const nlohmann::json& resources, const std::string& id) {
  if (!resources.is_array()) return nullptr;
  for (const auto& resource : resources) {
    if (!resource.is_object()) continue;
    if (text_field(resource, "id") == id) return &resource;
    // A resource's own id is checked before its children, and its children before later siblings,
    // so the first match in that depth-first order wins.
    if (auto children = resource.find("children"); children != resource.end()) {
      if (const nlohmann::json* found = find_resource(*children, id)) return found;
    }
  }
  return nullptr;
}

void write_resources(std::ostringstream& out, const nlohmann::json& resources, int depth) {
  if (!resources.is_array()) return;
  // Two spaces per level: at depth 2 a resource line starts with four spaces and its action lines
  // with six.
  const std::string indent(static_cast<std::size_t>(depth) * 2, ' ');
  for (const auto& resource : resources) {
    if (!resource.is_object()) continue;
    out << indent << text_field(resource, "id") << "  \"" << text_field(resource, "title")
        << "\"  (" << text_field(resource, "kind") << ")\n";
    if (auto actions = resource.find("actions"); actions != resource.end() && actions->is_array()) {
      for (const auto& action : *actions) {
        auto kind_field = action.find("execution_kind");
        // A missing or non-integer execution_kind is printed as 0.
        const int kind = kind_field != action.end() && kind_field->is_number_integer()
                             ? kind_field->get<int>()
                             : 0;
        out << indent << "  - " << text_field(action, "name") << " [kind " << kind << "] "
            << text_field(action, "title") << "\n";
      }
    }
    if (auto children = resource.find("children"); children != resource.end()) {
      write_resources(out, *children, depth + 1);
    }
  }
}

}  // namespace

std::optional<FoundAction> find_action(const nlohmann::json& resources,
                                       const std::string& resource_id,
                                       const std::string& action_name) {
  const nlohmann::json* resource = find_resource(resources, resource_id);
  if (!resource) return std::nullopt;
  auto actions = resource->find("actions");
  if (actions == resource->end() || !actions->is_array()) return std::nullopt;
  for (const auto& action : *actions) {
    if (!action.is_object() || text_field(action, "name") != action_name) continue;
    auto kind = action.find("execution_kind");
    // Only the first action with the name is considered. If its kind is missing or not an integer,
    // the search ends with nothing rather than trying a later action of the same name.
    if (kind == action.end() || !kind->is_number_integer()) return std::nullopt;
    return FoundAction{kind->get<int>(), text_field(action, "operation_type"),
                       text_field(action, "input")};
  }
  return std::nullopt;
}

std::string readable(const nlohmann::json& resources) {
  std::ostringstream out;
  write_resources(out, resources, 0);
  return out.str();
}

}  // namespace vantryctl
