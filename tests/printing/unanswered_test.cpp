// What the service says when the print system or a printer does not
// answer, made for real in the sandbox: a stopped scheduler (SIGSTOP) and
// a queue whose virtual printer was ended by its PID.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <fstream>

#include "printing/system_service.h"
#include "probe.h"
#include "sandbox.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

int pid_in(const std::string& file) {
  std::ifstream in(sandbox::dir() + "/run/" + file);
  int pid = 0;
  in >> pid;
  return pid;
}

// Stops the sandbox's scheduler for as long as it lives and always lets
// it go on, also when an assertion ends the test early.
class StoppedScheduler {
 public:
  StoppedScheduler() : pid_(pid_in("cupsd.pid")) {
    if (pid_ > 0) kill(pid_, SIGSTOP);
  }
  ~StoppedScheduler() {
    if (pid_ > 0) kill(pid_, SIGCONT);
  }
  StoppedScheduler(const StoppedScheduler&) = delete;
  StoppedScheduler& operator=(const StoppedScheduler&) = delete;
  bool stopped() const { return pid_ > 0; }

 private:
  int pid_;
};

// A stopped scheduler still takes connections and requests but never
// answers. Each list call gives up with a timed-out error instead of
// waiting for ever, and the service works again once it goes on.
TEST(Unanswered, StoppedSchedulerTimesOutEveryListCall) {
  auto service = printing::make_system_service();
  {
    StoppedScheduler stop;
    ASSERT_TRUE(stop.stopped()) << "no cupsd.pid in " << sandbox::dir();
    auto started = Clock::now();
    auto queues = service->queues();
    ASSERT_FALSE(queues.has_value());
    EXPECT_TRUE(queues.error().timed_out) << queues.error().text;
    // It ends: the limit is a few seconds; how close to it is measured in
    // bench/printing.
    EXPECT_LT(Clock::now() - started, 30s);

    started = Clock::now();
    auto jobs = service->jobs();
    ASSERT_FALSE(jobs.has_value());
    EXPECT_TRUE(jobs.error().timed_out) << jobs.error().text;
    EXPECT_LT(Clock::now() - started, 30s);

    // Discovery does not need the scheduler; it only cannot mark printers
    // as added while the scheduler is stopped.
    if (auto found = service->discover_driverless()) {
      EXPECT_TRUE(std::none_of(found->begin(), found->end(), [](auto& p) { return p.queue; }));
    }
  }
  EXPECT_TRUE(probe::eventually([&] { return service->queues().has_value(); }));
  EXPECT_TRUE(service->jobs().has_value());
}

// The scheduler keeps a queue whose device is gone "processing" with no
// reason but its message; the printer did not respond, and nothing of the
// print system's own bookkeeping is reported as a condition.
TEST(Unanswered, PrinterWhoseDeviceIsGoneDidNotRespond) {
  sandbox::printer("T_unreachable");
  auto service = printing::make_system_service();
  auto before = probe::find_queue(*service, "T_unreachable");
  ASSERT_TRUE(before);
  EXPECT_TRUE(before->responded);
  const int printer = pid_in("printer-T_unreachable.pid");
  ASSERT_GT(printer, 0);
  kill(printer, SIGTERM);
  const std::string id = sandbox::job("T_unreachable", "complete");
  std::optional<printing::PrinterQueue> queue;
  EXPECT_TRUE(probe::eventually([&] {
    queue = probe::find_queue(*service, "T_unreachable");
    return queue && !queue->responded;
  })) << "still responded";
  ASSERT_TRUE(queue);
  EXPECT_NE(queue->state, printing::QueueState::idle);
  for (const auto& reason : queue->state_reasons) {
    EXPECT_FALSE(reason.starts_with("cups-") || reason == "connecting-to-device") << reason;
  }
  EXPECT_TRUE(service->cancel_job(id).has_value());
}

// Pausing is what the user did, not a condition of the printer.
TEST(Unanswered, PausedPrinterReportsNoCondition) {
  sandbox::printer("T_paused");
  auto service = printing::make_system_service();
  ASSERT_TRUE(service->set_enabled("T_paused", false).has_value());
  ASSERT_EQ(probe::queue_attribute("T_paused", "printer-state-reasons"), "paused");
  auto queue = probe::find_queue(*service, "T_paused");
  ASSERT_TRUE(queue);
  EXPECT_EQ(queue->state, printing::QueueState::stopped);
  EXPECT_TRUE(queue->state_reasons.empty());
  EXPECT_TRUE(queue->responded);
  EXPECT_TRUE(service->set_enabled("T_paused", true).has_value());
}

}  // namespace
