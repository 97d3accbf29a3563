/*
 * Runs outside commands for tests and returns their standard output with the trailing newlines cut
 * off. read_command goes through a shell with popen, and run_program spawns the program directly
 * and reads a pipe until its end. load_exports takes lines of the form export NAME='VALUE' from
 * such output and sets them in this process's environment, so later commands inherit them.
 */
#include "sandbox_shell.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <sstream>

extern char** environ;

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
  // pclose gives a wait status, not the plain exit code that run_program reports.
  status = pclose(pipe);
  while (!output.empty() && output.back() == '\n') output.pop_back();
  return output;
}

// Not through the command runner: that ends whatever the program leaves
// running, and `scripts/sandbox start` and `printer` leave daemons running
// on purpose. They write to log files, so the pipe closes when the script
// ends.
std::string run_program(const std::string& program, const std::vector<std::string>& arguments,
                        int& status) {
  status = -1;
  int fds[2];
  // O_CLOEXEC keeps both ends out of the child, and the dup2 below puts only the write end back,
  // as standard output.
  if (::pipe2(fds, O_CLOEXEC) != 0) return {};
  std::vector<std::string> args{program};
  args.insert(args.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The child reads /dev/null, so it cannot block waiting on the test's input.
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
  pid_t pid = -1;
  const int rc = ::posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(fds[1]);
  std::string output;
  char buffer[4096];
  for (ssize_t n; rc == 0 && (n = ::read(fds[0], buffer, sizeof buffer)) != 0;) {
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) break;
    output.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fds[0]);
  if (rc != 0) return {};
  int wait_status = 0;
  while (::waitpid(pid, &wait_status, 0) < 0 && errno == EINTR) {
  }
  // After a kill by a signal, status stays -1.
  if (WIFEXITED(wait_status)) status = WEXITSTATUS(wait_status);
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
    // The name runs from just after "export " (7 characters) up to the first '='.
    std::string name = line.substr(7, equals - 7);
    std::string value = line.substr(equals + 1);
    // Quotes are removed only when both ends have them, so export PORT='631' sets PORT to 631.
    if (value.size() >= 2 && value.front() == '\'' && value.back() == '\'') {
      value = value.substr(1, value.size() - 2);
    }
    setenv(name.c_str(), value.c_str(), 1);
  }
}

}  // namespace sandbox_shell
