// Cancel and send again against the sandbox.
#include <gtest/gtest.h>

#include "printing/ipp_mapping.h"
#include "printing/system_service.h"
#include "probe.h"
#include "sandbox.h"

namespace {

using printing::JobState;

// Counts the occurrences of part in text. The search restarts one character after each match, so
// overlapping matches are all counted.
int count_of(const std::string& text, const std::string& part) {
  int count = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

TEST(JobOperations, CancelsAHeldJob) {
  sandbox::printer("T_cancel");
  auto service = printing::make_system_service();
  std::string id = sandbox::job("T_cancel", "held");
  // A held job reads as pending, not as a state of its own.
  ASSERT_EQ(probe::find_job(*service, id)->state, JobState::pending);
  ASSERT_TRUE(service->cancel_job(id).has_value());
  EXPECT_EQ(probe::find_job(*service, id)->state, JobState::canceled);
}

TEST(JobOperations, CancelsAJobWhilePrinting) {
  sandbox::printer("T_cancel_slow");
  auto service = printing::make_system_service();
  std::string id = sandbox::job("T_cancel_slow", "active", 60);
  // The cancel is sent only once the job is seen processing, so this test covers a different case
  // from the held job above.
  ASSERT_TRUE(probe::job_reaches(*service, id, JobState::processing));
  ASSERT_TRUE(service->cancel_job(id).has_value());
  EXPECT_TRUE(probe::job_reaches(*service, id, JobState::canceled));
}

TEST(JobOperations, SendsACompletedJobAgain) {
  sandbox::printer("T_restart");
  auto service = printing::make_system_service();
  std::string id = sandbox::job("T_restart", "complete");
  ASSERT_TRUE(probe::job_reaches(*service, id, JobState::completed));
  // The printer log is counted before the retry, so the resend shows up as exactly one more
  // vantry-complete.
  int printed = count_of(probe::printer_log("T_restart"), "vantry-complete");
  ASSERT_GE(printed, 1);
  ASSERT_TRUE(service->retry_job(id).has_value());
  EXPECT_TRUE(probe::eventually(
      [&] { return count_of(probe::printer_log("T_restart"), "vantry-complete") == printed + 1; }));
  EXPECT_TRUE(probe::job_reaches(*service, id, JobState::completed));
}

TEST(JobOperations, SendsAStoppedJobAgain) {
  sandbox::printer("T_restart_stopped");
  auto service = printing::make_system_service();
  std::string id = sandbox::job("T_restart_stopped", "stop");
  ASSERT_TRUE(probe::job_reaches(*service, id, JobState::stopped));
  // The test only checks that a stopped job's retry is accepted. The job is then canceled so that
  // it does not stay in the sandbox's queue.
  EXPECT_TRUE(service->retry_job(id).has_value());
  EXPECT_TRUE(service->cancel_job(id).has_value());
}

TEST(JobOperations, RefusedOperationsAreFailures) {
  sandbox::printer("T_refused");
  auto service = printing::make_system_service();
  std::string held = sandbox::job("T_refused", "held");
  // The held job's number is reused below to form an id that names a different queue.
  auto number = printing::parse_job_id(held)->number;
  // The scheduler refuses: no such job, finished jobs cannot be canceled,
  // a waiting job cannot be restarted.
  EXPECT_FALSE(service->cancel_job("T_refused-999999").has_value());
  EXPECT_FALSE(service->retry_job("T_refused-999999").has_value());
  EXPECT_FALSE(service->retry_job(held).has_value());
  // The id's queue must be the job's queue.
  EXPECT_FALSE(service->cancel_job(printing::format_job_id("Office_Laser", number)).has_value());
  // The refused cancel under the wrong queue left the real job untouched.
  EXPECT_EQ(probe::find_job(*service, held)->state, JobState::pending);
  // Not job ids at all.
  for (const std::string id : {"", "job7", "T_refused-", "T_refused-0", "T_refused-x", "-5",
                               "My Printer-3", "../jobs-3", "T_refused-99999999999"}) {
    EXPECT_FALSE(service->cancel_job(id).has_value()) << id;
    EXPECT_FALSE(service->retry_job(id).has_value()) << id;
  }
  ASSERT_TRUE(service->cancel_job(held).has_value());
  // Canceling a second time fails, because the job is now canceled and finished jobs cannot be
  // canceled.
  EXPECT_FALSE(service->cancel_job(held).has_value());
}

}  // namespace
