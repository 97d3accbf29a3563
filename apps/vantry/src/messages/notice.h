#pragma once

#include <string>

namespace vantry {

// The one message the window shows about the last operation.
struct Notice {
  std::string title;
  std::string detail;
  bool success = false;
};

}  // namespace vantry
