#include "spawn.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "keeper.h"

extern char** environ;

namespace process::detail {
namespace {

std::error_code last_error() { return {errno, std::system_category()}; }

// Pipes are created close-on-exec so that children started at the same time
// by other threads never hold our ends (which would keep them from ending).
// A pipe end that landed on 0, 1 or 2 (the parent has closed its own) is
// moved up, since dup2 onto itself would keep it close-on-exec in the child.
std::expected<std::pair<UniqueFd, UniqueFd>, std::error_code> make_pipe() {
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) return std::unexpected(last_error());
  UniqueFd ends[2] = {UniqueFd(fds[0]), UniqueFd(fds[1])};
  for (UniqueFd& end : ends) {
    if (end.get() > 2) continue;
    const int moved = ::fcntl(end.get(), F_DUPFD_CLOEXEC, 3);
    if (moved < 0) return std::unexpected(last_error());
    end.reset(moved);
  }
  return std::pair{std::move(ends[0]), std::move(ends[1])};
}

// The inherited environment with the command's variables set on top.
std::vector<std::string> build_environment(const PreparedCommand& command) {
  std::vector<std::string> env;
  for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
    const std::string_view item(*entry);
    const std::string_view name = item.substr(0, item.find('='));
    bool replaced = false;
    for (const auto& [key, value] : command.environment) replaced = replaced || key == name;
    if (!replaced) env.emplace_back(item);
  }
  for (const auto& [key, value] : command.environment) env.push_back(key + "=" + value);
  return env;
}

std::vector<char*> pointers(std::vector<std::string>& items) {
  std::vector<char*> out;
  for (std::string& s : items) out.push_back(s.data());
  out.push_back(nullptr);
  return out;
}

void reap(pid_t pid) {
  while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
  }
}

// The keeper's first record: 0 once the program runs, else why it did not.
std::error_code start_result(int report_fd) {
  int error = 0;
  char* at = reinterpret_cast<char*>(&error);
  std::size_t left = sizeof error;
  while (left > 0) {
    const ssize_t n = ::read(report_fd, at, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return std::make_error_code(std::errc::io_error);
    at += n;
    left -= static_cast<std::size_t>(n);
  }
  return error == 0 ? std::error_code() : std::error_code(error, std::system_category());
}

}  // namespace

std::expected<Child, std::error_code> spawn_child(const PreparedCommand& command) {
  auto out = make_pipe();
  if (!out) return std::unexpected(out.error());
  auto err = make_pipe();
  if (!err) return std::unexpected(err.error());
  auto report = make_pipe();
  if (!report) return std::unexpected(report.error());

  std::vector<std::string> args{command.program};
  args.insert(args.end(), command.arguments.begin(), command.arguments.end());
  std::vector<std::string> env = build_environment(command);
  std::vector<char*> argv = pointers(args);
  std::vector<char*> envp = pointers(env);
  const KeeperSetup setup{::getpid(),          command.program.c_str(), argv.data(),
                          envp.data(),         out->second.get(),       err->second.get(),
                          report->second.get()};

  // _Fork runs no fork handlers of other libraries in the child, which
  // could take locks that some other thread held at the moment of the fork.
  const pid_t keeper = ::_Fork();
  if (keeper < 0) return std::unexpected(last_error());
  if (keeper == 0) run_keeper(setup);
  out->second.reset();
  err->second.reset();
  report->second.reset();
  if (const std::error_code error = start_result(report->first.get())) {
    reap(keeper);
    return std::unexpected(error);
  }
  return Child{keeper, std::move(out->first), std::move(err->first), std::move(report->first)};
}

}  // namespace process::detail
