#include "process/interruption.h"

#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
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

// Runs with the registry locked for good: nothing new is started or
// created after it, and the program ends by the signal it received.
[[noreturn]] void clean_up_and_end(int signal_number) {
  Tracked& state = tracked();
  state.mutex.lock();
  for (const pid_t group : state.children) ::kill(-group, SIGKILL);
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

void CleanupHold::track_child(pid_t process_group) { tracked().children.push_back(process_group); }

void CleanupHold::untrack_child(pid_t process_group) {
  remove_one(tracked().children, process_group);
}

void CleanupHold::track_file(const std::string& path) { tracked().files.push_back(path); }

void CleanupHold::untrack_file(const std::string& path) { remove_one(tracked().files, path); }

}  // namespace process
