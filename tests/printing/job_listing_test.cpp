// What a refresh reads of the documents, against the sandbox print system:
// the active ones up to a limit with the rest counted, the problem and the
// printing ones whatever the limit, and the newest finished ones.
#include <cups/cups.h>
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
  // Lists with `query` until its count agrees with every active document
  // the print system holds (others of the sandbox may move on between the
  // calls); fails the test when it never does. Returns that number.
  std::size_t list_counting_every_active(const printing::JobQuery& query,
                                         printing::Result<printing::JobListing>& listing) {
    std::size_t every_active = 0;
    EXPECT_TRUE(probe::eventually([&] {
      auto all = service_->jobs();
      listing = service_->job_listing(query);
      auto again = service_->jobs();
      if (!all || !listing || !again) return false;
      every_active = active_in(*all);
      return every_active == active_in(*again) && listing->active_total == every_active;
    })) << "counted "
        << (listing ? listing->active_total : 0) << " of " << every_active;
    return every_active;
  }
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
  const std::size_t every_active = list_counting_every_active(query, listing);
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

// Held jobs made straight with the scheduler, many at once: a script per
// job would take minutes.
std::vector<int> held_jobs(const std::string& queue, int count) {
  std::vector<int> made;
  cups_option_t* options = nullptr;
  int options_count = cupsAddOption("job-hold-until", "indefinite", 0, &options);
  for (int i = 0; i < count; ++i) {
    int job = cupsCreateJob(CUPS_HTTP_DEFAULT, queue.c_str(), "Waiting", options_count, options);
    if (job > 0) made.push_back(job);
  }
  cupsFreeOptions(options_count, options);
  return made;
}

// The count of active documents follows the print system from one listing
// to the next: the same service starts each count where the last ended.
TEST_F(JobListing, CountsFollowTheActiveJobsAsTheyComeAndGo) {
  sandbox::printer("T_listing_many");
  const printing::JobQuery query{2, 0};
  const auto counts_match = [&] {
    printing::Result<printing::JobListing> listing;
    return list_counting_every_active(query, listing);
  };
  auto made = held_jobs("T_listing_many", 40);
  ASSERT_EQ(made.size(), 40u);
  for (int job : made) held_.push_back("T_listing_many-" + std::to_string(job));
  const std::size_t before = counts_match();
  EXPECT_GE(before, 40u);

  auto more = held_jobs("T_listing_many", 25);
  for (int job : more) held_.push_back("T_listing_many-" + std::to_string(job));
  EXPECT_EQ(counts_match(), before + more.size());

  for (int i = 0; i < 30; ++i) service_->cancel_job(held_[i]);
  EXPECT_EQ(counts_match(), before + more.size() - 30);
}

// A glance at what ended reads the newest jobs only; when too few ended
// among them it asks the print system's list of finished jobs, so the
// newest finished document is listed however many jobs came after it.
TEST_F(JobListing, TheNewestFinishedIsListedBehindManyWaitingJobs) {
  sandbox::printer("T_listing_ended");
  std::string done = sandbox::job("T_listing_ended", "complete");
  ASSERT_TRUE(probe::job_reaches(*service_, done, JobState::completed));
  for (int job : held_jobs("T_listing_ended", 120))
    held_.push_back("T_listing_ended-" + std::to_string(job));

  for (bool in_order : {false, true}) {
    auto listing = service_->job_listing(printing::JobQuery{1, 1, in_order});
    ASSERT_TRUE(listing.has_value()) << listing.error().text;
    ASSERT_FALSE(listing->jobs.empty());
    EXPECT_EQ(listing->jobs.back().id, done) << (in_order ? "in order of ending" : "a glance");
    EXPECT_EQ(listing->jobs.back().state, JobState::completed);
  }
}

// Both ways of reading what ended agree where the newest jobs hold enough.
TEST_F(JobListing, AGlanceAtWhatEndedListsTheLatestToEndFirst) {
  sandbox::printer("T_listing_order");
  std::vector<std::string> done;
  for (int i = 0; i < 3; ++i) {
    done.push_back(sandbox::job("T_listing_order", "complete"));
    ASSERT_TRUE(probe::job_reaches(*service_, done.back(), JobState::completed));
  }
  auto glance = service_->job_listing(printing::JobQuery{0, 2, false});
  auto history = service_->job_listing(printing::JobQuery{0, 2, true});
  ASSERT_TRUE(glance.has_value()) << glance.error().text;
  ASSERT_TRUE(history.has_value()) << history.error().text;
  ASSERT_EQ(glance->jobs.size(), 2u);
  EXPECT_EQ(glance->jobs[0].id, done[2]);
  EXPECT_EQ(glance->jobs[1].id, done[1]);
  ASSERT_EQ(history->jobs.size(), 2u);
  EXPECT_EQ(history->jobs[0].id, glance->jobs[0].id);
  EXPECT_EQ(history->jobs[1].id, glance->jobs[1].id);
}

}  // namespace
