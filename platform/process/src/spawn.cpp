#include "spawn.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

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

// Everything the child must not inherit: signal mask and ignored signals
// are reset, standard input is empty, and only descriptors 0 to 2 survive.
struct SpawnSetup {
  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attr;
  SpawnSetup() {
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attr);
  }
  ~SpawnSetup() {
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
  }
  int prepare(int out_fd, int err_fd) {
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    int rc = posix_spawnattr_setflags(
        &attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP);
    if (rc == 0) rc = posix_spawnattr_setsigmask(&attr, &none);
    if (rc == 0) rc = posix_spawnattr_setsigdefault(&attr, &all);
    if (rc == 0) rc = posix_spawnattr_setpgroup(&attr, 0);
    if (rc == 0) rc = posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    if (rc == 0) rc = posix_spawn_file_actions_adddup2(&actions, out_fd, 1);
    if (rc == 0) rc = posix_spawn_file_actions_adddup2(&actions, err_fd, 2);
    if (rc == 0) rc = posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    return rc;
  }
};

}  // namespace

std::expected<Child, std::error_code> spawn_child(const PreparedCommand& command) {
  auto out = make_pipe();
  if (!out) return std::unexpected(out.error());
  auto err = make_pipe();
  if (!err) return std::unexpected(err.error());

  SpawnSetup setup;
  if (int rc = setup.prepare(out->second.get(), err->second.get()); rc != 0)
    return std::unexpected(std::error_code(rc, std::system_category()));

  std::vector<std::string> args{command.program};
  args.insert(args.end(), command.arguments.begin(), command.arguments.end());
  std::vector<std::string> env = build_environment(command);
  std::vector<char*> argv = pointers(args);
  std::vector<char*> envp = pointers(env);

  Child child;
  if (int rc = ::posix_spawnp(&child.pid, command.program.c_str(), &setup.actions, &setup.attr,
                              argv.data(), envp.data());
      rc != 0) {
    return std::unexpected(std::error_code(rc, std::system_category()));
  }
  child.stdout_fd = std::move(out->first);
  child.stderr_fd = std::move(err->first);
  return child;
}

}  // namespace process::detail
