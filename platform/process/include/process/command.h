#pragma once

#include <string>
#include <utility>
#include <vector>

namespace process {

// A program and its arguments, handed to the program exactly as written: no
// shell ever sees them, so spaces, quotes and semicolons are plain bytes.
struct PreparedCommand {
  // Looked up on the executable search path unless it contains a slash.
  std::string program;
  std::vector<std::string> arguments;
  // Set in the child on top of the inherited environment, replacing a
  // variable of the same name.
  std::vector<std::pair<std::string, std::string>> environment;
};

// What the child reads on standard input. Only "nothing" is offered: the
// child sees an empty stream and can never wait on the parent's terminal.
enum class StandardInput { kNone };

}  // namespace process
