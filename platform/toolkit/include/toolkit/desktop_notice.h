#pragma once

#include <functional>
#include <string>

namespace toolkit::desktop {

// Shows a notification outside the window (the desktop's notification
// server) through the installed hook; without one it is dropped. Never
// waits for the desktop to answer.
void notify(const std::string& title, const std::string& body);
void set_notify_hook(std::function<void(const std::string&, const std::string&)> hook);

}  // namespace toolkit::desktop
