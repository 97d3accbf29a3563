#pragma once

#include <memory>
#include <string>

#include "messages/messages.h"

namespace vantry {

// The one step a notice may offer, as a button beside it.
struct NoticeAction {
  std::string id;
  std::string label;
  AppMessage message;
};

// The one message the window shows about the last operation.
struct Notice {
  std::string title;
  std::string detail;
  bool success = false;
  // Shared and never changed, so that copies of a notice stay cheap.
  std::shared_ptr<const NoticeAction> action = nullptr;
};

}  // namespace vantry
