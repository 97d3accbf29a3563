/*
 * Keeps one process-wide copy hook behind a mutex. clipboard_copy takes a copy of the hook under
 * the lock and calls it unlocked, so a hook may reinstall itself. With no hook set, copying does
 * nothing.
 */
#include "toolkit/clipboard.h"

#include <mutex>

namespace toolkit::text_selection {

namespace {

std::mutex& hook_mutex() {
  static std::mutex mutex;
  return mutex;
}

std::function<void(const std::string&)>& hook_slot() {
  static std::function<void(const std::string&)> slot;
  return slot;
}

}  // namespace

void set_clipboard_hook(std::function<void(const std::string&)> hook) {
  std::lock_guard lock(hook_mutex());
  hook_slot() = std::move(hook);
}

void clipboard_copy(const std::string& text) {
  std::function<void(const std::string&)> hook;
  {
    std::lock_guard lock(hook_mutex());
    hook = hook_slot();
  }
  if (hook) hook(text);
}

}  // namespace toolkit::text_selection
