#pragma once

// Looks through /proc for processes this test started, directly or through
// others (a keeper between the test and a helper, say).

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace test_support {

// The parent of a process, or 0 when it is gone.
inline pid_t parent_of(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  std::getline(stat, line);
  // The name in parentheses may hold spaces; the state and parent follow it.
  const auto close = line.rfind(')');
  if (close == std::string::npos) return 0;
  std::istringstream rest(line.substr(close + 1));
  std::string state;
  pid_t parent = 0;
  rest >> state >> parent;
  return parent;
}

// Whether a live descendant of this process has a name (as the kernel keeps
// it, 15 bytes at most) starting with `name`.
inline bool descendant_runs(const std::string& name) {
  const pid_t self = ::getpid();
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    const std::string file = entry.path().filename();
    if (file.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream comm(entry.path() / "comm");
    std::string shown;
    std::getline(comm, shown);
    if (shown.rfind(name.substr(0, 15), 0) != 0) continue;
    for (pid_t up = parent_of(std::stoi(file)); up > 1; up = parent_of(up)) {
      if (up == self) return true;
    }
  }
  return false;
}

// Whether a thread of this process has a name starting with `name`.
inline bool thread_runs(const std::string& name) {
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task")) {
    std::ifstream comm(entry.path() / "comm");
    std::string shown;
    std::getline(comm, shown);
    if (shown.rfind(name.substr(0, 15), 0) == 0) return true;
  }
  return false;
}

}  // namespace test_support
