#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/launch.h"

// The named preview states: every page with sample data, without devices.
namespace vantry::preview {

// The 16 names, in the order the launcher lists them.
const std::vector<std::string>& state_names();

// The sample state a name selects: exact, case-sensitive; no name or an
// unknown one selects 0.
int state_number(std::optional<std::string_view> name);

// 520 x 820 for the narrow names, else 1280 x 800.
toolkit::WindowSize window_size(std::optional<std::string_view> name);

}  // namespace vantry::preview
