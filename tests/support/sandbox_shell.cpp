#include "sandbox_shell.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "process/run.h"

namespace sandbox_shell {

std::string read_command(const std::string& command, int& status) {
  std::string output;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) {
    status = -1;
    return output;
  }
  char buffer[4096];
  std::size_t length = 0;
  while ((length = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, length);
  status = pclose(pipe);
  while (!output.empty() && output.back() == '\n') output.pop_back();
  return output;
}

std::string run_program(const std::string& program, const std::vector<std::string>& arguments,
                        int& status) {
  using namespace std::chrono_literals;
  auto run = process::run_prepared_with_limits(
      {program, arguments, {}}, process::StandardInput::kNone, 16 << 20, 16 << 20, 300s);
  if (!run) {
    status = -1;
    return {};
  }
  status = run->status.code.value_or(-1);
  std::string output(run->stdout_bytes.begin(), run->stdout_bytes.end());
  while (!output.empty() && output.back() == '\n') output.pop_back();
  return output;
}

void load_exports(const std::string& text) {
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    if (!line.starts_with("export ")) continue;
    auto equals = line.find('=');
    if (equals == std::string::npos) continue;
    std::string name = line.substr(7, equals - 7);
    std::string value = line.substr(equals + 1);
    if (value.size() >= 2 && value.front() == '\'' && value.back() == '\'') {
      value = value.substr(1, value.size() - 2);
    }
    setenv(name.c_str(), value.c_str(), 1);
  }
}

}  // namespace sandbox_shell
