// Jobs as the service lists them, against the sandbox print system.
#include <gtest/gtest.h>

#include <algorithm>

#include "printing/ipp_mapping.h"
#include "printing/system_service.h"
#include "probe.h"
#include "sandbox.h"

namespace {

using printing::JobState;

// Counts pending, processing and stopped as active; every other state counts as finished in the
// ordering check below.
bool is_active(JobState state) {
  return state == JobState::pending || state == JobState::processing || state == JobState::stopped;
}

TEST(Jobs, SubmittedJobIsActiveThenCompleted) {
  sandbox::printer("T_jobs");
  auto service = printing::make_system_service();
  // The 2 reappears in the title checked below, vantry-slow-2.
  std::string id = sandbox::job("T_jobs", "active", 2);
  auto job = probe::find_job(*service, id);
  ASSERT_TRUE(job) << id;
  EXPECT_TRUE(is_active(job->state));
  EXPECT_EQ(job->printer, "T_jobs");
  EXPECT_EQ(job->title, "vantry-slow-2");
  // A job submitted moments ago is worded as submitted today.
  EXPECT_EQ(job->submitted, "today");
  EXPECT_FALSE(job->owner.empty());
  EXPECT_GT(job->size, 0u);
  ASSERT_TRUE(probe::job_reaches(*service, id, JobState::completed));
  job = probe::find_job(*service, id);
  ASSERT_TRUE(job->pages_completed);
  EXPECT_GE(*job->pages_completed, 1u);
  EXPECT_EQ(job->progress_percent(), 100);
}

TEST(Jobs, ActiveJobsComeFirstOldestFirstThenFinishedNewestFirst) {
  sandbox::printer("T_order");
  auto service = printing::make_system_service();
  std::string done_first = sandbox::job("T_order", "complete");
  ASSERT_TRUE(probe::job_reaches(*service, done_first, JobState::completed));
  std::string done_second = sandbox::job("T_order", "complete");
  ASSERT_TRUE(probe::job_reaches(*service, done_second, JobState::completed));
  std::string held_first = sandbox::job("T_order", "held");
  std::string held_second = sandbox::job("T_order", "held");

  // Held jobs stay active, so this one listing holds both active and finished jobs. The expected
  // order is held_first, held_second, done_second, done_first.
  auto jobs = service->jobs();
  ASSERT_TRUE(jobs.has_value());
  auto position = [&](const std::string& id) {
    return std::find_if(jobs->begin(), jobs->end(), [&](auto& j) { return j.id == id; }) -
           jobs->begin();
  };
  EXPECT_LT(position(held_first), position(held_second));
  EXPECT_LT(position(held_second), position(done_second));
  EXPECT_LT(position(done_second), position(done_first));
  auto active = [](const printing::PrintJob& job) { return is_active(job.state); };
  // Every job after the first non-active one must also be non-active, so active and finished jobs
  // never interleave.
  auto first_finished = std::find_if_not(jobs->begin(), jobs->end(), active);
  EXPECT_TRUE(std::none_of(first_finished, jobs->end(), active));

  // Without these cancels, the held jobs would stay in the sandbox's queue.
  EXPECT_TRUE(service->cancel_job(held_first).has_value());
  EXPECT_TRUE(service->cancel_job(held_second).has_value());
}

// A document the filters cannot read stops in the scheduler; a job the
// printer gives up on ends as canceled (or aborted).
TEST(Jobs, JobEndsAsTheSchedulerSeesThem) {
  sandbox::printer("T_ends_stop");
  sandbox::printer("T_ends_fail");
  auto service = printing::make_system_service();
  std::string stopped = sandbox::job("T_ends_stop", "stop");
  std::string failed = sandbox::job("T_ends_fail", "fail");
  EXPECT_TRUE(probe::job_reaches(*service, stopped, JobState::stopped));
  std::optional<printing::PrintJob> last;
  // The failing job's final state is polled, and either canceled or aborted is accepted. A -1 in
  // the failure message means the job was never found.
  EXPECT_TRUE(probe::eventually([&] {
    last = probe::find_job(*service, failed);
    return last && (last->state == JobState::canceled || last->state == JobState::aborted);
  })) << "state "
      << (last ? static_cast<int>(last->state) : -1);
  // Only the stopped job is canceled; the failed one has already ended.
  EXPECT_TRUE(service->cancel_job(stopped).has_value());
}

TEST(Jobs, TheStartJobIsListedWithItsTitle) {
  // This test makes no queue or job. It expects a job the sandbox already holds on Front_Desk,
  // titled Quarterly report, with an id in queue-number form.
  auto service = printing::make_system_service();
  auto jobs = service->jobs();
  ASSERT_TRUE(jobs.has_value()) << jobs.error().text;
  EXPECT_TRUE(std::any_of(jobs->begin(), jobs->end(), [](const auto& job) {
    return job.printer == "Front_Desk" && job.title == "Quarterly report" &&
           job.id.starts_with("Front_Desk-");
  }));
}

}  // namespace
