#pragma once

#include <functional>

namespace toolkit {

// The backend installs a hook that schedules an `update` of the root soon.
// Channels and local-state cells call it after every write, so results from
// background threads appear without user input. Safe from any thread.
// Replacing the hook (or clearing it with nullptr) returns only once no call
// of the old hook is under way, so its owner may then be destroyed. Never call
// it from inside a hook.
void set_wake_hook(std::function<void()> hook);
void wake_interface();

// A handle that wakes the interface when a local-state cell changes.
class WakeHandle {
 public:
  void wake() const { wake_interface(); }
};

}  // namespace toolkit
