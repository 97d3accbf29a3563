#include "toolkit/commands.h"

#include <utility>

namespace toolkit {

namespace {

CommandHandler& installed() {
  static auto* const handler = new CommandHandler;  // never destroyed: used until exit
  return *handler;
}

}  // namespace

void set_command_handler(CommandHandler handler) { installed() = std::move(handler); }

bool run_command(std::string_view role) {
  // A copy, so a handler may replace itself while it runs.
  const CommandHandler handler = installed();
  return handler && handler(role);
}

}  // namespace toolkit
