#pragma once

#include <sys/types.h>

namespace process::detail {

// Everything the keeper needs, prepared before the fork: after it, in a
// child of a threaded program, only async-signal-safe calls are allowed, so
// nothing here may allocate.
struct KeeperSetup {
  pid_t parent = -1;
  const char* program = nullptr;
  char* const* argv = nullptr;
  char* const* envp = nullptr;
  int stdout_fd = -1;  // writing ends handed to the engine as 1 and 2
  int stderr_fd = -1;
  int report_fd = -1;  // the keeper's two records to the parent
};

// The keeper sits between the caller and the program it runs (the engine).
// It is the parent of the engine and a child subreaper, so every process the
// engine starts, even one that leaves the engine's process group or makes a
// session of its own, becomes the keeper's child once its own parent is
// gone. When the engine has ended, or the caller asks with SIGTERM, or the
// caller dies (the keeper gets SIGTERM then too), it kills the engine's
// process group and then every descendant, reaps them all, and reports.
//
// Records on report_fd, each a native int: first the start result (0, or
// the error number of a failed start), then the engine's wait status, sent
// only once nothing the engine started is left.
[[noreturn]] void run_keeper(const KeeperSetup& setup);

}  // namespace process::detail
