#pragma once

#include <string>
#include <vector>

// What tests and benchmarks need to drive scripts/sandbox from C++.
namespace sandbox_shell {

// Runs a shell command and returns what it printed, without the final
// newlines; `status` receives pclose's status (-1 when it could not start).
std::string read_command(const std::string& command, int& status);

// Runs a program with its arguments (no shell in between) and returns what
// it printed on standard output, without the final newlines; `status`
// receives its exit code (-1 when it could not start or was killed). What
// the program leaves running (the sandbox's daemons) keeps running.
std::string run_program(const std::string& program, const std::vector<std::string>& arguments,
                        int& status);

// Takes over the lines "export NAME='VALUE'" that scripts/sandbox prints.
void load_exports(const std::string& text);

}  // namespace sandbox_shell
