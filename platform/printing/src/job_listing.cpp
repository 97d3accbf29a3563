#include <utility>

#include "printing/service.h"

namespace printing {

namespace {

bool on_its_way(JobState state) {
  return state == JobState::other || state == JobState::pending || state == JobState::processing ||
         state == JobState::stopped;
}

}  // namespace

// A print system that can only list everything still answers a query: the
// list is cut to it here, in the order the print system gave.
Result<JobListing> PrintingService::job_listing(const JobQuery& query) {
  auto all = jobs();
  if (!all) return std::unexpected(std::move(all.error()));
  JobListing listing;
  std::size_t finished = 0;
  for (auto& job : *all) {
    if (on_its_way(job.state)) {
      if (listing.active_total++ >= query.active_limit) continue;
    } else if (finished++ >= query.finished_limit) {
      continue;
    }
    listing.jobs.push_back(std::move(job));
  }
  return listing;
}

}  // namespace printing
