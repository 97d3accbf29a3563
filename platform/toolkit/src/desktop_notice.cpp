/*
 * Passes notices to one installed hook, kept in a heap object that is never destroyed. notify does
 * nothing until set_notify_hook installs a hook.
 */
#include "toolkit/desktop_notice.h"

#include <utility>

namespace toolkit::desktop {

namespace {

std::function<void(const std::string&, const std::string&)>& installed() {
  static auto* const hook = new std::function<void(const std::string&, const std::string&)>;
  return *hook;
}

}  // namespace

void notify(const std::string& title, const std::string& body) {
  if (installed()) installed()(title, body);
}

void set_notify_hook(std::function<void(const std::string&, const std::string&)> hook) {
  installed() = std::move(hook);
}

}  // namespace toolkit::desktop
