#pragma once

#include <string>

// What tests and benchmarks need to drive scripts/sandbox from C++.
namespace sandbox_shell {

// Runs a shell command and returns what it printed, without the final
// newlines; `status` receives pclose's status (-1 when it could not start).
std::string read_command(const std::string& command, int& status);

// Takes over the lines "export NAME='VALUE'" that scripts/sandbox prints.
void load_exports(const std::string& text);

}  // namespace sandbox_shell
