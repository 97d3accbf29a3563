#include "toolkit/wake.h"

#include <memory>
#include <mutex>

namespace toolkit {

namespace {

std::mutex& hook_mutex() {
  static std::mutex mutex;
  return mutex;
}

std::shared_ptr<std::function<void()>>& hook_slot() {
  static std::shared_ptr<std::function<void()>> slot;
  return slot;
}

}  // namespace

void set_wake_hook(std::function<void()> hook) {
  auto shared = hook ? std::make_shared<std::function<void()>>(std::move(hook)) : nullptr;
  std::lock_guard lock(hook_mutex());
  hook_slot() = std::move(shared);
}

void wake_interface() {
  std::shared_ptr<std::function<void()>> hook;
  {
    std::lock_guard lock(hook_mutex());
    hook = hook_slot();
  }
  if (hook) (*hook)();
}

}  // namespace toolkit
