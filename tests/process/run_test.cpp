/*
 * Runs real programs through run_prepared_with_limits and checks each way a run can end: a normal
 * exit or a signal, a failed start, output past its cap, the time limit, or a stop request. The
 * local run wrapper fixes standard input to StandardInput::kNone and fills in default limits, so
 * each test states only what it varies. Tests that pass a stop token call run_prepared_with_limits
 * directly. After runs that end early, expect_no_children confirms that the child was reaped.
 */
#include "process/run.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "background_program.h"
#include "child_checks.h"

namespace process {
namespace {

using namespace std::chrono_literals;

// The time limit comes before the output caps here, while run_prepared_with_limits takes the caps
// first. So run(cmd, 10s, 1000, 100) means a 1000-byte stdout cap and a 100-byte stderr cap.
std::expected<Finished, RunFailure> run(PreparedCommand command,
                                        std::chrono::nanoseconds limit = 10s,
                                        std::size_t out_limit = kLimit,
                                        std::size_t err_limit = kLimit) {
  return run_prepared_with_limits(command, StandardInput::kNone, out_limit, err_limit, limit);
}

// The whole script reaches sh as one argument after -c, with no environment additions.
PreparedCommand shell(std::string script) { return {"sh", {"-c", std::move(script)}, {}}; }

// Copies bytes one for one, so control and escape bytes are compared exactly.
std::string text(const std::vector<std::uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

// No child of the test process may be left, finished or not.
TEST(RunPreparedWithLimits, MissingProgramIsNotFound) {
  // A bare name and a path under a missing directory must both report not-found.
  for (const char* program : {"vantry-no-such-program", "/nonexistent/dir/tool"}) {
    auto result = run({program, {}, {}});
    ASSERT_FALSE(result.has_value()) << program;
    const auto* failed = std::get_if<StartOrRunFailed>(&result.error());
    ASSERT_NE(failed, nullptr) << program;
    EXPECT_TRUE(failed->is_not_found()) << program;
  }
}

TEST(RunPreparedWithLimits, ProgramThatCannotRunIsNotNotFound) {
  // /dev/null exists but cannot be executed, so the start fails for a reason other than not-found.
  auto result = run({"/dev/null", {}, {}});
  ASSERT_FALSE(result.has_value());
  const auto* failed = std::get_if<StartOrRunFailed>(&result.error());
  ASSERT_NE(failed, nullptr);
  EXPECT_FALSE(failed->is_not_found());
}

TEST(RunPreparedWithLimits, ArgumentsReachTheProgramUnchanged) {
  // printf reuses "%s|" for each argument. The space, $HOME, quotes, glob and empty last argument
  // all come out literally, and the empty one gives the closing "||".
  auto result = run({"printf", {"%s|", "a b", "$HOME", ";", "'q'", "*", ""}, {}});
  ASSERT_TRUE(result.has_value());
  EXPECT_TRUE(result->status.success());
  EXPECT_EQ(text(result->stdout_bytes), "a b|$HOME|;|'q'|*||");
}

TEST(RunPreparedWithLimits, ExitThreeKeepsDiagnosticsBytesAsWritten) {
  // stderr carries an escape sequence, a control byte and CR LF, and the result must keep them
  // unchanged next to exit code 3.
  auto result = run(shell(R"(printf 'out' ; printf 'bad\033[1m\001 thing\r\n' >&2; exit 3)"));
  ASSERT_TRUE(result.has_value());
  EXPECT_EQ(result->status.code, 3);
  EXPECT_FALSE(result->status.success());
  EXPECT_EQ(text(result->stdout_bytes), "out");
  EXPECT_EQ(text(result->stderr_bytes), "bad\033[1m\001 thing\r\n");
  expect_no_children();
}

TEST(RunPreparedWithLimits, DeathBySignalIsNotSuccess) {
  // The shell signals itself, so the status holds no exit code and records SIGTERM instead.
  auto result = run(shell("kill -TERM $$"));
  ASSERT_TRUE(result.has_value());
  EXPECT_FALSE(result->status.code.has_value());
  EXPECT_EQ(result->status.signal, SIGTERM);
}

TEST(RunPreparedWithLimits, ChildReadsEmptyInput) {
  // With StandardInput::kNone, cat meets end of input at once: it exits 0 with nothing written
  // instead of waiting.
  auto result = run({"cat", {}, {}});
  ASSERT_TRUE(result.has_value());
  EXPECT_TRUE(result->status.success());
  EXPECT_TRUE(result->stdout_bytes.empty());
}

TEST(RunPreparedWithLimits, ChildInheritsNoOtherDescriptor) {
  const int fd = ::open("/dev/null", O_RDONLY);  // deliberately not close-on-exec
  ASSERT_GE(fd, 0);
  // $$ is the shell's own pid, so this inspects the child's descriptor table. The trailing true
  // keeps the status successful either way, which leaves the output as the only signal.
  auto result = run(shell("[ -e /proc/$$/fd/" + std::to_string(fd) + " ] && echo leaked; true"));
  ::close(fd);
  ASSERT_TRUE(result.has_value());
  EXPECT_EQ(text(result->stdout_bytes), "");
}

TEST(RunPreparedWithLimits, EnvironmentIsInheritedWithAdditions) {
  ::setenv("VANTRY_RUN_TEST_INHERITED", "kept", 1);
  ::setenv("VANTRY_RUN_TEST_REPLACED", "old", 1);
  PreparedCommand command = shell(
      R"(printf '%s,%s' "$VANTRY_RUN_TEST_INHERITED" "$VANTRY_RUN_TEST_REPLACED"; env | grep -c VANTRY_RUN_TEST_REPLACED)");
  // Expected output: "kept,new" from printf with no newline, then "1" from grep -c, because the
  // replaced variable appears once rather than twice.
  command.environment = {{"VANTRY_RUN_TEST_REPLACED", "new"}};
  auto result = run(command);
  ASSERT_TRUE(result.has_value());
  EXPECT_EQ(text(result->stdout_bytes), "kept,new1\n");
}

TEST(RunPreparedWithLimits, OutputAtTheLimitIsKept) {
  // Each stream writes exactly its cap (1000 and 100 bytes), and reaching the cap still counts as
  // success.
  auto result = run(shell("head -c 1000 /dev/zero; head -c 100 /dev/zero >&2"), 10s, 1000, 100);
  ASSERT_TRUE(result.has_value());
  EXPECT_EQ(result->stdout_bytes.size(), 1000u);
  EXPECT_EQ(result->stderr_bytes.size(), 100u);
}

TEST(RunPreparedWithLimits, FloodIsStoppedAndNamesTheStream) {
  struct Case {
    const char* script;
    const char* stream;
  };
  // An endless writer and a writer one byte past the cap, on each stream. The error must name the
  // stream that overflowed.
  for (const Case& c :
       {Case{"yes", "stdout"}, Case{"yes >&2", "stderr"}, Case{"head -c 1001 /dev/zero", "stdout"},
        Case{"head -c 101 /dev/zero >&2", "stderr"}}) {
    auto result = run(shell(c.script), 30s, 1000, 100);
    ASSERT_FALSE(result.has_value()) << c.script;
    const auto* over = std::get_if<OutputLimitExceeded>(&result.error());
    ASSERT_NE(over, nullptr) << c.script;
    EXPECT_EQ(over->stream, c.stream) << c.script;
    expect_no_children();
  }
}

// A child that outlives the limit is killed with everything it started.
TEST(RunPreparedWithLimits, SleeperPastTheLimitIsKilledAndReaped) {
  // Once with the shell replaced by sleep, and once with a background sleeper next to the
  // foreground one.
  for (const char* script : {"exec sleep 30", "sleep 30 & sleep 30"}) {
    const auto start = std::chrono::steady_clock::now();
    auto result = run(shell(script), 300ms);
    const auto took = std::chrono::steady_clock::now() - start;
    ASSERT_FALSE(result.has_value()) << script;
    EXPECT_TRUE(std::holds_alternative<TimeLimitExceeded>(result.error())) << script;
    EXPECT_LT(took, 10s) << script;  // far below the sleep: the limit, not the child, ended it
    expect_no_children();
  }
}

// A caller that gives up stops the child and everything it started at
// once, whether it asked before the start or while the child runs.
TEST(RunPreparedWithLimits, StopEndsTheChildEarlyAndReapsIt) {
  for (const bool before_start : {true, false}) {
    std::stop_source stop;
    if (before_start) stop.request_stop();
    // The child leaves a mark once it runs; the stop comes after it.
    const std::string mark = ::testing::TempDir() + "vantry-stop-mark-" + std::to_string(getpid());
    std::filesystem::remove(mark);
    std::thread stopper;
    if (!before_start) {
      stopper = std::thread([&stop, &mark] {
        // The stop waits for the mark, so it arrives after the child has started its script.
        test_support::wait_until([&mark] { return std::filesystem::exists(mark); });
        stop.request_stop();
      });
    }
    const auto start = std::chrono::steady_clock::now();
    auto result =
        run_prepared_with_limits(shell("touch '" + mark + "'; sleep 60 & sleep 60"),
                                 StandardInput::kNone, kLimit, kLimit, 120s, stop.get_token());
    const auto took = std::chrono::steady_clock::now() - start;
    // Joined before mark and stop go out of scope, because the thread holds references to both.
    if (stopper.joinable()) stopper.join();
    std::filesystem::remove(mark);
    ASSERT_FALSE(result.has_value()) << before_start;
    EXPECT_TRUE(std::holds_alternative<Stopped>(result.error())) << before_start;
    EXPECT_LT(took, 30s) << before_start;  // far below the sleeps and the time limit
    expect_no_children();
  }
}

// A token that is never stopped changes nothing.
TEST(RunPreparedWithLimits, UnstoppedTokenRunsToTheEnd) {
  std::stop_source stop;
  auto result = run_prepared_with_limits(shell("echo done"), StandardInput::kNone, kLimit, kLimit,
                                         10s, stop.get_token());
  ASSERT_TRUE(result.has_value());
  EXPECT_EQ(text(result->stdout_bytes), "done\n");
}

}  // namespace
}  // namespace process
