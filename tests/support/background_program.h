#pragma once

// A program started in the background, so that a test can interrupt it while
// it works and then look at what it left behind.

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "wait.h"

namespace test_support {

// True when no process has the id any more, or only its unreaped remains.
inline bool is_gone(pid_t pid) {
  if (::kill(pid, 0) != 0) return true;
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string field;
  for (int i = 0; i < 3 && stat >> field; ++i) {
  }
  return field == "Z" || field == "X";
}

class BackgroundProgram {
 public:
  // Starts argv with the signals it may receive at their defaults (a test
  // runner may have started us with SIGINT ignored) and its output on the
  // test's own streams. Check started().
  explicit BackgroundProgram(const std::vector<std::string>& argv) {
    std::vector<char*> pointers;
    for (const std::string& arg : argv) pointers.push_back(const_cast<char*>(arg.c_str()));
    pointers.push_back(nullptr);
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t defaults, none;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGINT);
    sigaddset(&defaults, SIGTERM);
    sigemptyset(&none);
    posix_spawnattr_setsigdefault(&attr, &defaults);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
    if (::posix_spawnp(&pid_, pointers[0], nullptr, &attr, pointers.data(), environ) != 0)
      pid_ = -1;
    posix_spawnattr_destroy(&attr);
  }
  BackgroundProgram(const BackgroundProgram&) = delete;
  BackgroundProgram& operator=(const BackgroundProgram&) = delete;
  ~BackgroundProgram() {
    if (pid_ > 0 && !status_) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
  }

  bool started() const { return pid_ > 0; }
  void send(int signal_number) const { ::kill(pid_, signal_number); }

  // The wait status once the program has ended, or nothing at the deadline.
  std::optional<int> wait_for_end() {
    wait_until([&] {
      int status = 0;
      if (::waitpid(pid_, &status, WNOHANG) == pid_) status_ = status;
      return status_.has_value();
    });
    return status_;
  }

 private:
  pid_t pid_ = -1;
  std::optional<int> status_;
};

// Reads a whole small file; empty when it is missing.
inline std::string file_text(const std::filesystem::path& path) {
  std::ifstream in(path);
  return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace test_support
