// The threads that wait on the print system are bounded: with the scheduler
// hung, hundreds of requests hold a few threads and the rest wait in order.
#include <gtest/gtest.h>
#include <pthread.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

#include "operations/bounded_runner.h"
#include "operations/laned_runner.h"
#include "operations/operation.h"
#include "wait.h"

namespace vantry {
namespace {

using namespace std::chrono_literals;

// Generous: machines running these tests are often loaded.
constexpr auto kDeadline = 60s;

// Counts this process's threads as the entries under /proc/self/task, where Linux lists one per
// thread, so the hung-lane test can compare the count before and during the hang.
std::size_t process_threads() {
  std::size_t count = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/task"))
    ++count;
  return count;
}

// Holds every job that enters until opened, as a scheduler that stopped
// answering holds its callers; counts entries and the most at once.
class Gate {
 public:
  // Records the entry and raises the high-water mark, then notifies before blocking so that a test
  // in wait_until sees this entry while the job is still held.
  void pass() {
    std::unique_lock lock(mutex_);
    ++entered_;
    ++inside_;
    most_inside_ = std::max(most_inside_, inside_);
    changed_.notify_all();
    // The wait releases the mutex, so further jobs can enter and be counted while this one is
    // held; every held job wakes on the notify_all in open().
    changed_.wait(lock, [&] { return open_; });
    --inside_;
    ++left_;
    changed_.notify_all();
  }
  // Nothing resets open_, so once it is set, the jobs already held and every later job pass
  // straight through.
  void open() {
    std::lock_guard lock(mutex_);
    open_ = true;
    changed_.notify_all();
  }
  // Waits until `holds` accepts (entered, left); false after the deadline.
  template <typename Holds>
  bool wait_until(Holds holds) {
    std::unique_lock lock(mutex_);
    // The predicate is checked again on each notify; the result is false only if the predicate
    // still fails when the deadline passes.
    return changed_.wait_for(lock, kDeadline, [&] { return holds(entered_, left_); });
  }
  std::size_t most_inside() {
    std::lock_guard lock(mutex_);
    return most_inside_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool open_ = false;
  // entered_ counts passes begun, left_ passes finished and inside_ the passes held now;
  // most_inside_ is the highest inside_ ever reached, which measures how many jobs ran at once.
  std::size_t entered_ = 0, inside_ = 0, most_inside_ = 0, left_ = 0;
};

TEST(BoundedRunner, RunsAtMostItsLimitOnThreadsNamedAfterTheJobs) {
  Gate gate;
  BoundedRunner runner(3);
  std::mutex mutex;
  std::vector<int> ran;
  std::vector<std::string> names;
  for (int index = 0; index < 20; ++index) {
    // Twenty jobs against a limit of three: three block in the gate and seventeen queue, so 3
    // running plus 17 waiting accounts for all 20.
    ASSERT_TRUE(runner.start(Lane::kOwnThread, "orva-job-with-a-long-name", [&, index] {
      char name[16] = {};
      // The 16-byte buffer holds the longest Linux thread name, 15 characters plus the terminator,
      // so the expected name checked below is the job name cut to its first 15 characters.
      pthread_getname_np(pthread_self(), name, sizeof name);
      {
        std::lock_guard lock(mutex);
        ran.push_back(index);
        names.emplace_back(name);
      }
      gate.pass();
    }));
  }
  ASSERT_TRUE(gate.wait_until([](std::size_t entered, std::size_t) { return entered == 3; }));
  EXPECT_EQ(runner.running(), 3u);
  EXPECT_EQ(runner.waiting(), 17u);
  gate.open();
  ASSERT_TRUE(gate.wait_until([](std::size_t, std::size_t left) { return left == 20; }));
  // A thread can still be finishing after its job leaves the gate, so running() is polled until it
  // reaches zero instead of being read once.
  EXPECT_TRUE(test_support::wait_until([&] { return runner.running() == 0; }))
      << "threads left behind";
  EXPECT_EQ(gate.most_inside(), 3u);
  std::lock_guard lock(mutex);
  std::sort(ran.begin(), ran.end());
  // Sorting and then comparing against 0 to 19 shows that every job ran exactly once, in whatever
  // order.
  for (int index = 0; index < 20; ++index) EXPECT_EQ(ran.at(index), index);
  for (const auto& name : names) EXPECT_EQ(name, "orva-job-with-a");
}

TEST(BoundedRunner, JobsBeyondTheLimitRunInTheOrderTheyCame) {
  Gate gate;
  // A single slot is held in the gate by the first job, so none of the ten queued jobs can start
  // until open(); they then run one at a time and record 0 to 9 in the order they were submitted.
  BoundedRunner runner(1);
  std::vector<int> order;  // written by one thread at a time
  ASSERT_TRUE(runner.start(Lane::kOwnThread, "orva-first", [&] { gate.pass(); }));
  for (int index = 0; index < 10; ++index) {
    ASSERT_TRUE(
        runner.start(Lane::kOwnThread, "orva-next", [&order, index] { order.push_back(index); }));
  }
  ASSERT_TRUE(gate.wait_until([](std::size_t entered, std::size_t) { return entered == 1; }));
  EXPECT_TRUE(order.empty());
  gate.open();
  EXPECT_TRUE(test_support::wait_until([&] { return runner.running() == 0; }));
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

// The throwing job must not take down the only slot: the next job still runs, and running()
// returns to zero.
TEST(BoundedRunner, AJobThatThrowsEndsOnlyItself) {
  BoundedRunner runner(1);
  std::atomic<int> finished = 0;
  ASSERT_TRUE(
      runner.start(Lane::kOwnThread, "orva-broken", [] { throw std::runtime_error("broken"); }));
  ASSERT_TRUE(runner.start(Lane::kOwnThread, "orva-next", [&] { ++finished; }));
  EXPECT_TRUE(test_support::wait_until([&] { return finished == 1 && runner.running() == 0; }));
}

// The reproducer: 300 pause and resume requests against a print system that
// does not answer made 300 blocked threads.
TEST(LanedRunner, ThreeHundredRequestsToAHungPrintSystemHoldFewThreads) {
  Gate gate;
  LanedRunner runner;
  auto [sender, receiver] = toolkit::channel<AppMessage>();
  const std::size_t before = process_threads();
  // Each of the 300 calls is a print-system request that blocks in the gate, standing in for a
  // scheduler that has stopped answering.
  for (int index = 0; index < 300; ++index) {
    start_operation(
        runner, sender, "orva-toggle-printer",
        [&gate]() -> printing::Status {
          gate.pass();
          return {};
        },
        notices::set_enabled(index % 2 == 0));
  }
  for (int index = 0; index < 5; ++index) {
    // Refresh jobs go straight to the runner's refresh lane, so they produce no OperationFinished
    // message.
    ASSERT_TRUE(runner.start(Lane::kRefresh, "orva-vantry-refresh", [&gate] { gate.pass(); }));
  }
  // Both lanes are full once exactly kPrintSystemThreads plus kRefreshThreads jobs have entered;
  // the thread count taken next is measured in that state.
  ASSERT_TRUE(gate.wait_until([](std::size_t entered, std::size_t) {
    return entered == kPrintSystemThreads + kRefreshThreads;
  }));
  const std::size_t during = process_threads();
  EXPECT_LE(during, before + kPrintSystemThreads + kRefreshThreads);
  EXPECT_EQ(runner.print_system_lane().waiting(), 300 - kPrintSystemThreads);
  RecordProperty("threads_before", static_cast<int>(before));
  RecordProperty("threads_while_hung", static_cast<int>(during));

  gate.open();
  // 300 requests plus 5 refreshes make 305 passes that must leave.
  ASSERT_TRUE(gate.wait_until([](std::size_t, std::size_t left) { return left == 305; }));
  EXPECT_TRUE(test_support::wait_until([&] {
    return runner.print_system_lane().running() == 0 && runner.refresh_lane().running() == 0;
  }));
  int reports = 0;
  while (auto message = receiver.try_recv()) {
    if (std::holds_alternative<OperationFinished>(*message)) ++reports;
  }
  EXPECT_EQ(reports, 300) << "every request still ends with one report";
  EXPECT_EQ(gate.most_inside(), kPrintSystemThreads + kRefreshThreads);
}

}  // namespace
}  // namespace vantry
