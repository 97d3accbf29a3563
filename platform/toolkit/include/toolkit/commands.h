#pragma once

#include <functional>
#include <string_view>

namespace toolkit {

// Keyboard commands that hold on every page, also on one without a control
// for them (F5 refreshes on a page with no Refresh button). The backend
// first presses the page's own control for the command's role; when the
// page has none it asks the handler installed here. Interface thread only.
using CommandHandler = std::function<bool(std::string_view role)>;

void set_command_handler(CommandHandler handler);

// Returns whether the installed handler took the command.
bool run_command(std::string_view role);

}  // namespace toolkit
