#include "keeper.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <utility>

// Everything below runs in a child of a threaded program, before or instead
// of exec: system calls only, no allocation, no locks, no exceptions.

namespace process::detail {
namespace {

constexpr int kEngineExecFd = 3;
constexpr int kEngineStartFailed = 127;

void reset_signal_dispositions() {
  struct sigaction defaults {};
  defaults.sa_handler = SIG_DFL;
  sigemptyset(&defaults.sa_mask);
  // The signals the C library keeps for itself refuse the change; harmless.
  for (int signal_number = 1; signal_number < NSIG; ++signal_number) {
    if (signal_number != SIGKILL && signal_number != SIGSTOP)
      ::sigaction(signal_number, &defaults, nullptr);
  }
}

bool write_int(int fd, int value) {
  const char* at = reinterpret_cast<const char*>(&value);
  std::size_t left = sizeof value;
  while (left > 0) {
    const ssize_t n = ::write(fd, at, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    at += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}

// Reads one int; false when the writing end closed before a whole one came.
bool read_int(int fd, int* value) {
  char* at = reinterpret_cast<char*>(value);
  std::size_t left = sizeof *value;
  while (left > 0) {
    const ssize_t n = ::read(fd, at, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    at += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}

// Closes every descriptor above 2 except the three kept, so the keeper holds
// no copy of a pipe that another thread of the parent was making for its own
// child at the moment of the fork (such a copy would keep that pipe open).
void close_all_but(int a, int b, int c) {
  int keep[3] = {a, b, c};
  std::sort(keep, keep + 3);
  unsigned from = 3;
  for (const int fd : keep) {
    if (fd < static_cast<int>(from)) continue;
    if (static_cast<unsigned>(fd) > from) ::close_range(from, static_cast<unsigned>(fd) - 1, 0);
    from = static_cast<unsigned>(fd) + 1;
  }
  ::close_range(from, UINT_MAX, 0);
}

// The engine's standard streams are set up with dup2, which must not land
// on the pipe that reports a failed start.
int above_standard_streams(int fd) {
  if (fd < 0 || fd > 2) return fd;
  const int moved = ::fcntl(fd, F_DUPFD_CLOEXEC, 3);
  ::close(fd);
  return moved;
}

[[noreturn]] void run_engine(const KeeperSetup& setup, pid_t keeper, int exec_fd) {
  if (::prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || ::getppid() != keeper) ::_exit(kEngineStartFailed);
  ::setpgid(0, 0);
  const int null_fd = ::open("/dev/null", O_RDONLY);
  const bool ready = null_fd >= 0 && ::dup2(null_fd, 0) == 0 && ::dup2(setup.stdout_fd, 1) == 1 &&
                     ::dup2(setup.stderr_fd, 2) == 2 &&
                     (exec_fd == kEngineExecFd || ::dup3(exec_fd, kEngineExecFd, O_CLOEXEC) >= 0);
  ::close_range(kEngineExecFd + 1, UINT_MAX, 0);
  reset_signal_dispositions();
  sigset_t none;
  sigemptyset(&none);
  ::sigprocmask(SIG_SETMASK, &none, nullptr);
  if (ready) ::execvpe(setup.program, setup.argv, setup.envp);
  write_int(kEngineExecFd, ready ? errno : EBADF);
  ::_exit(kEngineStartFailed);
}

// Waits for the engine's end, collecting adopted orphans as they end. A stop
// signal kills the engine's group. The engine is looked at before it is
// collected, so its process group is killed while its id is still taken and
// cannot name some other group.
int watch_engine(pid_t engine) {
  sigset_t wanted;
  sigemptyset(&wanted);
  for (const int s : {SIGCHLD, SIGTERM, SIGINT, SIGHUP, SIGQUIT}) sigaddset(&wanted, s);
  for (;;) {
    siginfo_t info{};
    while (::waitid(P_ALL, 0, &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid != 0) {
      if (info.si_pid == engine) {
        ::kill(-engine, SIGKILL);
        int status = 0;
        while (::waitpid(engine, &status, 0) < 0 && errno == EINTR) {
        }
        return status;
      }
      ::waitpid(info.si_pid, nullptr, 0);
      info = siginfo_t{};
    }
    if (const int s = ::sigwaitinfo(&wanted, nullptr); s > 0 && s != SIGCHLD) {
      ::kill(-engine, SIGKILL);
      ::kill(engine, SIGKILL);
    }
  }
}

// Kills every child listed in `path` (the kernel's list of this process's
// children); returns false when the list cannot be read.
bool kill_listed_children(const char* path) {
  const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  char buffer[512];
  pid_t pid = 0;
  for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) != 0;) {
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) break;
    for (ssize_t i = 0; i < n; ++i) {
      if (buffer[i] >= '0' && buffer[i] <= '9') {
        pid = pid * 10 + (buffer[i] - '0');
      } else if (pid > 0) {
        ::kill(std::exchange(pid, 0), SIGKILL);
      }
    }
  }
  if (pid > 0) ::kill(pid, SIGKILL);
  ::close(fd);
  return true;
}

// Formats /proc/self/task/{id}/children without allocating.
void children_list_path(char (&path)[64]) {
  char digits[16];
  int count = 0;
  for (pid_t id = ::getpid(); id > 0 && count < 16; id /= 10) digits[count++] = '0' + id % 10;
  char* out = path;
  for (const char* s = "/proc/self/task/"; *s != '\0'; ++s) *out++ = *s;
  while (count > 0) *out++ = digits[--count];
  for (const char* s = "/children"; *s != '\0'; ++s) *out++ = *s;
  *out = '\0';
}

// Kills and collects every remaining descendant: each one killed is
// collected, and the ones it leaves behind become our children in turn.
// Without the kernel's list of children only the ended ones are collected.
void end_descendants() {
  char path[64];
  children_list_path(path);
  for (;;) {
    if (!kill_listed_children(path)) {
      while (::waitpid(-1, nullptr, WNOHANG) > 0) {
      }
      return;
    }
    if (::waitpid(-1, nullptr, 0) < 0 && errno != EINTR) return;
  }
}

}  // namespace

void run_keeper(const KeeperSetup& setup) {
  sigset_t all;
  sigfillset(&all);
  ::sigprocmask(SIG_SETMASK, &all, nullptr);
  // An inherited "ignore" for SIGCHLD would make ended children vanish
  // uncollected, and the keeper could not learn the engine's status.
  reset_signal_dispositions();
  if (::prctl(PR_SET_PDEATHSIG, SIGTERM) != 0 || ::getppid() != setup.parent) ::_exit(1);
  ::setpgid(0, 0);
  ::prctl(PR_SET_CHILD_SUBREAPER, 1);
  close_all_but(setup.stdout_fd, setup.stderr_fd, setup.report_fd);

  int start_error = 0;
  pid_t engine = -1;
  int exec_pipe[2] = {-1, -1};
  if (::pipe2(exec_pipe, O_CLOEXEC) != 0) start_error = errno;
  for (int& end : exec_pipe) end = above_standard_streams(end);
  const pid_t keeper = ::getpid();
  // vfork: the engine borrows the keeper's memory until it execs, so the
  // caller's pages (a whole scanned document, perhaps) are not mapped a
  // second time. run_engine only makes system calls and never returns.
  if (start_error == 0) engine = ::vfork();
  if (engine == 0) run_engine(setup, keeper, exec_pipe[1]);
  if (engine < 0 && start_error == 0) start_error = errno;
  if (engine > 0) ::setpgid(engine, engine);
  ::close(setup.stdout_fd);
  ::close(setup.stderr_fd);
  ::close(exec_pipe[1]);
  if (engine > 0 && !read_int(exec_pipe[0], &start_error)) start_error = 0;
  ::close(exec_pipe[0]);
  write_int(setup.report_fd, start_error);

  const int status = engine > 0 ? watch_engine(engine) : 0;
  end_descendants();
  write_int(setup.report_fd, status);
  ::_exit(0);
}

}  // namespace process::detail
