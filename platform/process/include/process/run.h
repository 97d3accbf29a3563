#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <expected>
#include <optional>
#include <stop_token>
#include <string>
#include <system_error>
#include <variant>
#include <vector>

#include "process/command.h"

namespace process {

// How the child ended: a normal exit with its code, or death by a signal.
struct ExitStatus {
  std::optional<int> code;
  int signal = 0;
  bool success() const { return code == 0; }
};

struct Finished {
  ExitStatus status;
  std::vector<std::uint8_t> stdout_bytes;
  std::vector<std::uint8_t> stderr_bytes;
};

// The child could not be started, or watching it failed.
struct StartOrRunFailed {
  std::error_code error;
  bool is_not_found() const { return error == std::errc::no_such_file_or_directory; }
};

// One stream produced more than its limit; the child has been stopped.
struct OutputLimitExceeded {
  std::string stream;  // "stdout" or "stderr"
};

// The time limit passed; the child has been stopped and reaped.
struct TimeLimitExceeded {};

struct OtherFailure {};

// The caller asked to stop; the child has been stopped and reaped.
struct Stopped {};

using RunFailure =
    std::variant<StartOrRunFailed, OutputLimitExceeded, TimeLimitExceeded, OtherFailure, Stopped>;

// Runs the command to its end and collects both output streams. The child
// gets an empty standard input and no descriptor of ours besides its two
// output pipes. It runs in a process group of its own under a small keeper
// process, a child subreaper: when the child ends, or a limit is broken,
// the keeper kills the child's group and every other process the child
// started (also one that made a session of its own), and collects them all
// before the call returns, so nothing the child started outlives the call
// and no zombie is left. Should the caller die, the keeper does the same;
// the child dies with the keeper. What the keeper cannot do: end a process
// stuck in the kernel (the call then waits for it), or clean up after
// itself being killed with SIGKILL (then only the child dies with it).
std::expected<Finished, RunFailure> run_prepared_with_limits(const PreparedCommand& command,
                                                             StandardInput input,
                                                             std::size_t stdout_limit,
                                                             std::size_t stderr_limit,
                                                             std::chrono::nanoseconds time_limit);

// The same, and ends early with Stopped once `stop` is requested, from any
// thread: a caller that no longer wants the result need not wait for it.
std::expected<Finished, RunFailure> run_prepared_with_limits(
    const PreparedCommand& command, StandardInput input, std::size_t stdout_limit,
    std::size_t stderr_limit, std::chrono::nanoseconds time_limit, std::stop_token stop);

}  // namespace process
