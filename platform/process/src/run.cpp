#include "process/run.h"

#include <poll.h>
#include <signal.h>
#include <sys/eventfd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>

#include "process/interruption.h"
#include "spawn.h"

namespace process {
namespace {

using detail::Child;
using detail::UniqueFd;
using Clock = std::chrono::steady_clock;

constexpr std::size_t kReadChunk = 64 * 1024;

struct Stream {
  UniqueFd fd;
  std::size_t limit;
  std::vector<std::uint8_t> bytes;
};

enum class ReadOutcome { kMore, kClosed, kOverLimit, kFailed };

// Reads what is there without ever holding more than one byte past the
// limit, so a flood costs at most the limit in memory.
ReadOutcome read_some(Stream& s) {
  const std::size_t room = std::min(kReadChunk, s.limit + 1 - s.bytes.size());
  const std::size_t old = s.bytes.size();
  s.bytes.resize(old + room);
  const ssize_t n = ::read(s.fd.get(), s.bytes.data() + old, room);
  s.bytes.resize(old + (n > 0 ? static_cast<std::size_t>(n) : 0));
  if (n < 0) return errno == EINTR || errno == EAGAIN ? ReadOutcome::kMore : ReadOutcome::kFailed;
  if (n == 0) {
    s.fd.reset();
    return ReadOutcome::kClosed;
  }
  return s.bytes.size() > s.limit ? ReadOutcome::kOverLimit : ReadOutcome::kMore;
}

// Collects the keeper, and stops tracking it for interruptions in the same
// step, so its id is never signalled after it may have been given to
// another process.
void reap(pid_t keeper) {
  CleanupHold hold;
  while (::waitpid(keeper, nullptr, 0) < 0 && errno == EINTR) {
  }
  hold.untrack_child(keeper);
}

ExitStatus to_exit_status(int status) {
  if (WIFEXITED(status)) return ExitStatus{WEXITSTATUS(status), 0};
  return ExitStatus{std::nullopt, WIFSIGNALED(status) ? WTERMSIG(status) : 0};
}

timespec to_timespec(Clock::duration d) {
  const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(d).count();
  return timespec{static_cast<time_t>(ns / 1'000'000'000), static_cast<long>(ns % 1'000'000'000)};
}

// Watches one started program until both its streams are closed and its
// keeper has reported that it and everything it started are gone, or until
// a limit is broken.
class Watch {
 public:
  // `stop_fd`, when valid, becomes readable once the caller asks to stop.
  Watch(Child child, std::size_t out_limit, std::size_t err_limit, Clock::time_point deadline,
        int stop_fd)
      : keeper_(child.pid),
        streams_{Stream{std::move(child.stdout_fd), out_limit, {}},
                 Stream{std::move(child.stderr_fd), err_limit, {}}},
        report_(std::move(child.report_fd)),
        deadline_(deadline),
        stop_fd_(stop_fd) {}

  std::expected<Finished, RunFailure> run() {
    while (streams_[0].fd.valid() || streams_[1].fd.valid() || !status_) {
      const Clock::duration left = deadline_ - Clock::now();
      if (left <= Clock::duration::zero()) return fail(TimeLimitExceeded{});
      if (auto failure = wait_once(left)) return fail(std::move(*failure));
    }
    reap(keeper_);
    return Finished{*status_, std::move(streams_[0].bytes), std::move(streams_[1].bytes)};
  }

 private:
  std::optional<RunFailure> wait_once(Clock::duration left) {
    pollfd fds[4];
    nfds_t count = 0;
    int which[4];
    for (int i = 0; i < 2; ++i) {
      if (!streams_[i].fd.valid()) continue;
      which[count] = i;
      fds[count++] = pollfd{streams_[i].fd.get(), POLLIN, 0};
    }
    if (!status_) {
      which[count] = 2;
      fds[count++] = pollfd{report_.get(), POLLIN, 0};
    }
    if (stop_fd_ >= 0) {
      which[count] = 3;
      fds[count++] = pollfd{stop_fd_, POLLIN, 0};
    }
    const timespec timeout = to_timespec(left);
    const int ready = ::ppoll(fds, count, &timeout, nullptr);
    if (ready < 0 && errno != EINTR) return StartOrRunFailed{{errno, std::system_category()}};
    for (nfds_t i = 0; ready > 0 && i < count; ++i) {
      if (fds[i].revents == 0) continue;
      if (which[i] == 3) return Stopped{};
      if (auto failure = which[i] == 2 ? read_report() : drain(which[i])) return failure;
    }
    return std::nullopt;
  }

  std::optional<RunFailure> drain(int index) {
    switch (read_some(streams_[index])) {
      case ReadOutcome::kOverLimit:
        return OutputLimitExceeded{index == 0 ? "stdout" : "stderr"};
      case ReadOutcome::kFailed:
        return StartOrRunFailed{{errno, std::system_category()}};
      case ReadOutcome::kMore:
      case ReadOutcome::kClosed:
        break;
    }
    return std::nullopt;
  }

  // The wait status arrives as one native int; a keeper that ends without
  // sending it was killed by someone else.
  std::optional<RunFailure> read_report() {
    char* at = reinterpret_cast<char*>(&report_value_) + report_bytes_;
    const ssize_t n = ::read(report_.get(), at, sizeof report_value_ - report_bytes_);
    if (n < 0) return errno == EINTR ? std::nullopt : std::optional<RunFailure>(OtherFailure{});
    if (n == 0) return OtherFailure{};
    report_bytes_ += static_cast<std::size_t>(n);
    if (report_bytes_ == sizeof report_value_) status_ = to_exit_status(report_value_);
    return std::nullopt;
  }

  // Asks the keeper to end the program and everything it started, and
  // waits until it has.
  std::unexpected<RunFailure> fail(RunFailure failure) {
    ::kill(keeper_, SIGTERM);
    reap(keeper_);
    return std::unexpected(std::move(failure));
  }

  pid_t keeper_;
  Stream streams_[2];
  UniqueFd report_;
  Clock::time_point deadline_;
  int stop_fd_;
  int report_value_ = 0;
  std::size_t report_bytes_ = 0;
  std::optional<ExitStatus> status_;
};

}  // namespace

std::expected<Finished, RunFailure> run_prepared_with_limits(const PreparedCommand& command,
                                                             StandardInput input,
                                                             std::size_t stdout_limit,
                                                             std::size_t stderr_limit,
                                                             std::chrono::nanoseconds time_limit) {
  return run_prepared_with_limits(command, input, stdout_limit, stderr_limit, time_limit,
                                  std::stop_token{});
}

std::expected<Finished, RunFailure> run_prepared_with_limits(
    const PreparedCommand& command, StandardInput /*input*/, std::size_t stdout_limit,
    std::size_t stderr_limit, std::chrono::nanoseconds time_limit, std::stop_token stop) {
  const Clock::time_point deadline = Clock::now() + time_limit;
  if (stop.stop_requested()) return std::unexpected(Stopped{});
  // A counter the stop request bumps, watched beside the child's streams.
  UniqueFd stop_fd;
  if (stop.stop_possible()) {
    stop_fd = UniqueFd(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK));
    if (!stop_fd.valid()) return std::unexpected(StartOrRunFailed{{errno, std::system_category()}});
  }
  const int signal_fd = stop_fd.get();
  const std::stop_callback on_stop(stop, [signal_fd] {
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t n = ::write(signal_fd, &one, sizeof one);
  });
  std::expected<detail::Child, std::error_code> child;
  {
    // Tracked from its first moment, so an interrupted program stops it.
    // A keeper whose program failed to start is already collected.
    CleanupHold hold;
    child = detail::spawn_child(command);
    if (child) hold.track_child(child->pid);
  }
  if (!child) return std::unexpected(StartOrRunFailed{child.error()});
  return Watch(std::move(*child), stdout_limit, stderr_limit, deadline, signal_fd).run();
}

}  // namespace process
