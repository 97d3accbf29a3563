// What a refresh reads of the documents, against the sandbox print system:
// the active ones up to a limit with the rest counted, the problem and the
// printing ones whatever the limit, and the newest finished ones.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "printing/system_service.h"
#include "probe.h"
#include "sandbox.h"

namespace {

using printing::JobState;
using printing::PrintJob;

bool on_its_way(JobState state) {
  return state == JobState::pending || state == JobState::processing ||
         state == JobState::stopped || state == JobState::other;
}

std::size_t active_in(const std::vector<PrintJob>& jobs) {
  return static_cast<std::size_t>(std::count_if(
      jobs.begin(), jobs.end(), [](const auto& job) { return on_its_way(job.state); }));
}

bool lists(const std::vector<PrintJob>& jobs, const std::string& id) {
  return std::any_of(jobs.begin(), jobs.end(), [&](const auto& job) { return job.id == id; });
}

class JobListing : public ::testing::Test {
 protected:
  void TearDown() override {
    for (const auto& id : held_) service_->cancel_job(id);
    if (!stopped_.empty()) service_->cancel_job(stopped_);
  }
  std::unique_ptr<printing::PrintingService> service_ = printing::make_system_service();
  std::vector<std::string> held_;
  std::string stopped_;
};

TEST_F(JobListing, ActiveJobsPastTheLimitAreCountedAndProblemsListed) {
  sandbox::printer("T_listing");
  sandbox::printer("T_listing_stop");
  std::string done_first = sandbox::job("T_listing", "complete");
  ASSERT_TRUE(probe::job_reaches(*service_, done_first, JobState::completed));
  std::string done_second = sandbox::job("T_listing", "complete");
  ASSERT_TRUE(probe::job_reaches(*service_, done_second, JobState::completed));
  for (int i = 0; i < 6; ++i) held_.push_back(sandbox::job("T_listing", "held"));
  // Newer than every held job, so past the limit in the scheduler's order.
  stopped_ = sandbox::job("T_listing_stop", "stop");
  ASSERT_TRUE(probe::job_reaches(*service_, stopped_, JobState::stopped));

  const printing::JobQuery query{3, 1};
  printing::Result<printing::JobListing> listing;
  std::size_t every_active = 0;
  // Other documents of the sandbox may move on between the two calls.
  EXPECT_TRUE(probe::eventually([&] {
    auto all = service_->jobs();
    listing = service_->job_listing(query);
    auto again = service_->jobs();
    if (!all || !listing || !again) return false;
    every_active = active_in(*all);
    return every_active == active_in(*again) && listing->active_total == every_active;
  })) << "counted "
      << (listing ? listing->active_total : 0) << " of " << every_active;
  ASSERT_TRUE(listing.has_value()) << listing.error().text;
  EXPECT_GE(every_active, 7u);

  const auto& jobs = listing->jobs;
  const std::size_t listed = active_in(jobs);
  EXPECT_GE(listed, 3u);
  EXPECT_LT(listed, every_active);
  EXPECT_TRUE(lists(jobs, stopped_));
  EXPECT_FALSE(lists(jobs, held_.back()));
  // The one finished document asked for is the newest, after the active.
  ASSERT_FALSE(jobs.empty());
  EXPECT_EQ(jobs.back().id, done_second);
  EXPECT_EQ(jobs.back().state, JobState::completed);
  EXPECT_EQ(jobs.back().printer, "T_listing");
  EXPECT_TRUE(jobs.back().title.has_value());
  EXPECT_FALSE(lists(jobs, done_first));
  EXPECT_TRUE(on_its_way(jobs[jobs.size() - 2].state));
}

TEST_F(JobListing, UnderTheLimitEveryActiveJobIsListedAndNoFinishedOnesUnasked) {
  sandbox::printer("T_listing_few");
  held_.push_back(sandbox::job("T_listing_few", "held"));
  printing::Result<printing::JobListing> listing;
  std::vector<PrintJob> all;
  EXPECT_TRUE(probe::eventually([&] {
    auto before = service_->jobs();
    listing = service_->job_listing(printing::JobQuery{1000, 0});
    if (!before || !listing) return false;
    all = std::move(*before);
    return active_in(all) == active_in(listing->jobs);
  }));
  ASSERT_TRUE(listing.has_value());
  EXPECT_EQ(listing->active_total, active_in(listing->jobs));
  EXPECT_EQ(listing->jobs.size(), listing->active_total);
  EXPECT_TRUE(lists(listing->jobs, held_.front()));
}

}  // namespace
