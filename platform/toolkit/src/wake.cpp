#include "toolkit/wake.h"

#include <condition_variable>
#include <memory>
#include <mutex>

namespace toolkit {

namespace {

// The installed hook and how many wakes are calling it right now. A hook is
// called outside the lock (it may take its time), so replacing it waits until
// no call of the old one is under way: the owner of the old hook may be
// destroyed as soon as set_wake_hook returns.
struct HookSlot {
  std::mutex mutex;
  std::condition_variable idle;
  std::shared_ptr<std::function<void()>> hook;
  int calls_under_way = 0;
};

HookSlot& slot() {
  static HookSlot* const the_slot = new HookSlot;  // never destroyed: threads may wake at exit
  return *the_slot;
}

}  // namespace

void set_wake_hook(std::function<void()> hook) {
  auto shared = hook ? std::make_shared<std::function<void()>>(std::move(hook)) : nullptr;
  HookSlot& s = slot();
  std::unique_lock lock(s.mutex);
  s.hook = std::move(shared);
  s.idle.wait(lock, [&s] { return s.calls_under_way == 0; });
}

void wake_interface() {
  HookSlot& s = slot();
  std::shared_ptr<std::function<void()>> hook;
  {
    std::lock_guard lock(s.mutex);
    if (!s.hook) return;
    hook = s.hook;
    ++s.calls_under_way;
  }
  (*hook)();
  {
    std::lock_guard lock(s.mutex);
    --s.calls_under_way;
  }
  s.idle.notify_all();
}

}  // namespace toolkit
