// Holding and releasing documents and the print system's test page,
// against the sandbox.
#include <gtest/gtest.h>

#include "printing/system_service.h"
#include "probe.h"
#include "sandbox.h"

namespace {

using printing::JobState;

TEST(HeldJobs, HoldAndReleaseRoundTrip) {
  sandbox::printer("T_hold");
  auto service = printing::make_system_service();
  // A paused printer keeps the document waiting, so it can be held.
  ASSERT_TRUE(service->set_enabled("T_hold", false).has_value());
  std::string id = sandbox::job("T_hold", "complete");
  auto waiting = probe::find_job(*service, id);
  ASSERT_TRUE(waiting.has_value());
  EXPECT_EQ(waiting->state, JobState::pending);
  EXPECT_FALSE(waiting->held_until.has_value());

  ASSERT_TRUE(service->hold_job(id).has_value());
  auto held = probe::find_job(*service, id);
  ASSERT_TRUE(held.has_value());
  EXPECT_EQ(held->state, JobState::pending);
  EXPECT_EQ(held->held_until, "indefinite");

  // Held, it stays behind when the printer resumes; released, it prints.
  ASSERT_TRUE(service->set_enabled("T_hold", true).has_value());
  EXPECT_EQ(probe::find_job(*service, id)->held_until, "indefinite");
  ASSERT_TRUE(service->release_job(id).has_value());
  EXPECT_FALSE(probe::find_job(*service, id)->held_until.has_value());
  EXPECT_TRUE(probe::job_reaches(*service, id, JobState::completed));
}

TEST(HeldJobs, AJobSubmittedHeldIsReadAsHeld) {
  sandbox::printer("T_held_listed");
  auto service = printing::make_system_service();
  std::string id = sandbox::job("T_held_listed", "held");
  auto held = probe::find_job(*service, id);
  ASSERT_TRUE(held.has_value());
  EXPECT_EQ(held->held_until, "indefinite");
  EXPECT_TRUE(service->cancel_job(id).has_value());
}

TEST(HeldJobs, RefusedHoldsAndReleasesAreFailures) {
  sandbox::printer("T_hold_refused");
  auto service = printing::make_system_service();
  std::string id = sandbox::job("T_hold_refused", "complete");
  ASSERT_TRUE(probe::job_reaches(*service, id, JobState::completed));
  // A finished document cannot be held, nor a document that is not held
  // released; ids that are no job ids never reach the scheduler.
  EXPECT_FALSE(service->hold_job(id).has_value());
  EXPECT_FALSE(service->release_job(id).has_value());
  for (const std::string bad : {"", "T_hold_refused-0", "../jobs-3", "T_hold_refused-999999"}) {
    EXPECT_FALSE(service->hold_job(bad).has_value()) << bad;
    EXPECT_FALSE(service->release_job(bad).has_value()) << bad;
  }
}

TEST(TestPage, TheSchedulersTestPageReachesTheQueueAndPrints) {
  sandbox::printer("T_test_page");
  auto service = printing::make_system_service();
  const int before = probe::newest_job_number(*service, "T_test_page");
  ASSERT_TRUE(service->print_test_page("T_test_page").has_value());
  const int number = probe::newest_job_number(*service, "T_test_page");
  ASSERT_GT(number, before);
  const std::string id = "T_test_page-" + std::to_string(number);
  auto job = probe::find_job(*service, id);
  ASSERT_TRUE(job.has_value());
  EXPECT_EQ(job->title, "Test Page");
  EXPECT_TRUE(probe::job_reaches(*service, id, JobState::completed));
  // The printer got a page description made by the scheduler's filters.
  EXPECT_NE(probe::printer_log("T_test_page").find("Test Page"), std::string::npos);
}

TEST(TestPage, AQueueThatIsNotThereIsAFailure) {
  auto service = printing::make_system_service();
  EXPECT_FALSE(service->print_test_page("T_no_such_queue").has_value());
  EXPECT_FALSE(service->print_test_page("../admin").has_value());
}

}  // namespace
