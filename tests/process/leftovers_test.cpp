// What a child leaves running when it ends, is stopped, or loses its
// parent: none of it may outlive the run, and nothing is left unreaped.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "background_program.h"
#include "child_checks.h"
#include "process/run.h"

namespace process {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

std::expected<Finished, RunFailure> run_script(const std::string& script,
                                               std::chrono::nanoseconds limit) {
  return run_prepared_with_limits({"sh", {"-c", script}, {}}, StandardInput::kNone, kLimit, kLimit,
                                  limit);
}

// The process ids a script wrote, one a line.
std::vector<pid_t> pids_in(const std::string& text) {
  std::vector<pid_t> pids;
  std::istringstream in(text);
  for (pid_t pid = 0; in >> pid;) pids.push_back(pid);
  return pids;
}

// Gone entirely: neither running nor waiting to be collected.
bool has_no_process(pid_t pid) { return ::kill(pid, 0) != 0 && errno == ESRCH; }

class Leftovers : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "vantry-process-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    pid_file_ = dir_ / "pids";
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Script text that appends the id of the last background process to the
  // pid file, so it is known even when the run's output is not.
  std::string note_last() const { return "echo $! >> '" + pid_file_.string() + "'; "; }

  fs::path dir_;
  fs::path pid_file_;
};

// Background processes that hold the output pipes, have let go of them,
// left the group, or made a session of their own (directly or through a
// parent that ended): the run finishes as soon as the child does, and
// every one of them is gone.
TEST_F(Leftovers, WhatAFinishedChildLeftRunningEndsWithIt) {
  const std::string quiet = " >/dev/null 2>&1 &";
  const std::vector<std::string> starts = {
      "sleep 60 &",
      "sleep 60" + quiet,
      "setsid sleep 60" + quiet,
      "setsid sh -c 'sleep 60 & echo $! >> \"$0\"; sleep 60' '" + pid_file_.string() + "'" + quiet,
  };
  for (const std::string& start : starts) {
    fs::remove(pid_file_);
    const auto began = std::chrono::steady_clock::now();
    auto result = run_script(start + note_last() + "sleep 0.2; exit 0", 60s);
    ASSERT_TRUE(result.has_value()) << start;
    EXPECT_EQ(result->status.code, 0) << start;
    EXPECT_LT(std::chrono::steady_clock::now() - began, 30s) << start;
    const auto pids = pids_in(test_support::file_text(pid_file_));
    EXPECT_FALSE(pids.empty()) << start;
    for (const pid_t pid : pids) EXPECT_TRUE(has_no_process(pid)) << start << " left " << pid;
    expect_no_children();
  }
}

// The same when the child is stopped for breaking its time limit.
TEST_F(Leftovers, WhatAStoppedChildLeftRunningEndsWithIt) {
  auto result = run_script("setsid sleep 60 >/dev/null 2>&1 & " + note_last() + "sleep 60 & " +
                               note_last() + "exec sleep 60",
                           500ms);
  ASSERT_FALSE(result.has_value());
  EXPECT_TRUE(std::holds_alternative<TimeLimitExceeded>(result.error()));
  const auto pids = pids_in(test_support::file_text(pid_file_));
  EXPECT_EQ(pids.size(), 2u);
  for (const pid_t pid : pids) EXPECT_TRUE(has_no_process(pid)) << pid;
  expect_no_children();
}

// A caller killed outright cannot clean up: its child, and what the child
// started in a session of its own, end anyway.
TEST_F(Leftovers, TheChildDiesWithItsCaller) {
  const std::string script = "setsid sleep 60 >/dev/null 2>&1 & " + note_last() + "echo $$ >> '" +
                             pid_file_.string() + "'; exec sleep 60";
  const pid_t caller = ::fork();
  ASSERT_GE(caller, 0);
  if (caller == 0) {
    run_script(script, 120s);
    ::_exit(0);
  }
  const bool both_noted = test_support::wait_until(
      [&] { return pids_in(test_support::file_text(pid_file_)).size() == 2; });
  ::kill(caller, SIGKILL);
  ::waitpid(caller, nullptr, 0);
  ASSERT_TRUE(both_noted);
  for (const pid_t pid : pids_in(test_support::file_text(pid_file_)))
    EXPECT_TRUE(test_support::wait_until([&] { return has_no_process(pid); })) << pid;
  expect_no_children();
}

}  // namespace
}  // namespace process
