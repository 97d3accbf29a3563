#pragma once

#include <sys/types.h>

#include <mutex>
#include <string>

namespace process {

// What a command-line program leaves behind when it is interrupted: the
// children it runs (each through a keeper process in a process group of its
// own, so a terminal's Ctrl-C never reaches them; see run.h) and temporary
// files. Both are tracked here
// always; only a program that calls stop_children_and_remove_files_on_interrupt
// acts on them.

// Makes SIGINT and SIGTERM stop every tracked child with all it started, remove
// every tracked file and then end the program by that same signal. Call it
// at the start of main, before any thread is started: the signals are
// blocked in every thread and taken by one thread of their own, so the
// clean-up runs outside a signal handler. A signal the program was started
// with ignored (as `nohup` does) stays ignored.
void stop_children_and_remove_files_on_interrupt();

// Holds the clean-up off while a child or file is made and tracked, so that
// an interruption cannot fall between the two.
class CleanupHold {
 public:
  CleanupHold();

  // A keeper's id (the runner's direct child), from start to collection.
  void track_child(pid_t keeper);
  void untrack_child(pid_t keeper);
  void track_file(const std::string& path);
  void untrack_file(const std::string& path);

 private:
  std::unique_lock<std::mutex> lock_;
};

}  // namespace process
