#include "process/interruption.h"

#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

namespace process {
namespace {

struct Tracked {
  std::mutex mutex;
  std::vector<pid_t> children;
  std::vector<std::string> files;
};

// Never destroyed: the clean-up thread may still use it while the program
// ends.
Tracked& tracked() {
  static auto* state = new Tracked;
  return *state;
}

template <typename T>
void remove_one(std::vector<T>& items, const T& item) {
  const auto it = std::find(items.begin(), items.end(), item);
  if (it != items.end()) items.erase(it);
}

// How long an interrupted program waits for its keepers to report that
// their programs are gone; only a program stuck in the kernel takes long.
constexpr std::chrono::seconds kKeeperGrace{10};

// Waits for one keeper to end (it is our child and not yet collected, as
// collecting takes the registry's lock), up to the deadline.
void wait_for_keeper(pid_t keeper, std::chrono::steady_clock::time_point deadline) {
  const int pidfd = static_cast<int>(::syscall(SYS_pidfd_open, keeper, 0));
  if (pidfd >= 0) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    pollfd ready{pidfd, POLLIN, 0};
    if (left.count() > 0) ::poll(&ready, 1, static_cast<int>(left.count()));
    ::close(pidfd);
  }
  ::waitpid(keeper, nullptr, WNOHANG);
}

// Runs with the registry locked for good: nothing new is started or
// created after it, and the program ends by the signal it received. Each
// keeper is asked to end its program with everything that program started,
// and given time to do so before the files go.
[[noreturn]] void clean_up_and_end(int signal_number) {
  Tracked& state = tracked();
  state.mutex.lock();
  for (const pid_t keeper : state.children) ::kill(keeper, SIGTERM);
  const auto deadline = std::chrono::steady_clock::now() + kKeeperGrace;
  for (const pid_t keeper : state.children) wait_for_keeper(keeper, deadline);
  for (const std::string& path : state.files) ::unlink(path.c_str());
  ::signal(signal_number, SIG_DFL);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, signal_number);
  ::pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
  ::raise(signal_number);
  ::_exit(128 + signal_number);
}

bool was_ignored(int signal_number) {
  struct sigaction current {};
  return ::sigaction(signal_number, nullptr, &current) == 0 && current.sa_handler == SIG_IGN;
}

}  // namespace

void stop_children_and_remove_files_on_interrupt() {
  sigset_t watched;
  sigemptyset(&watched);
  bool any = false;
  for (const int signal_number : {SIGINT, SIGTERM}) {
    if (was_ignored(signal_number)) continue;
    sigaddset(&watched, signal_number);
    any = true;
  }
  if (!any || ::pthread_sigmask(SIG_BLOCK, &watched, nullptr) != 0) return;
  tracked();  // made before any signal can need it
  std::thread([watched] {
    int signal_number = 0;
    while (::sigwait(&watched, &signal_number) != 0) {
    }
    clean_up_and_end(signal_number);
  }).detach();
}

CleanupHold::CleanupHold() : lock_(tracked().mutex) {}

void CleanupHold::track_child(pid_t keeper) { tracked().children.push_back(keeper); }

void CleanupHold::untrack_child(pid_t keeper) { remove_one(tracked().children, keeper); }

void CleanupHold::track_file(const std::string& path) { tracked().files.push_back(path); }

void CleanupHold::untrack_file(const std::string& path) { remove_one(tracked().files, path); }

}  // namespace process
