#pragma once

#include <atomic>
#include <cstddef>
#include <vector>

#include "ipp_client.h"

// Counting and paging the scheduler's job lists without reading them whole.
namespace printing::cups {

// Get-Jobs for every user: `which` as IPP names it, at most `limit` (0:
// all), starting at the `first`-th job of that list (1-based; 0: from the
// start). An empty scheduler answers "not found", which is an empty list.
Result<ipp::IppPtr> get_jobs(ipp::Connection& http, const char* which, std::size_t limit,
                             const std::vector<const char*>& attributes, std::size_t first = 0);

// The last counts found, where the next search starts: between two
// refreshes a list grows or shrinks by a few jobs, so a search that starts
// at the old count takes two or three requests.
struct JobCountHints {
  std::atomic<std::size_t> active{0};
  std::atomic<std::size_t> all{0};
};

// Counts the jobs of a `which` list, starting the search at `start`. The
// scheduler gives no count, and listing every job number to count them
// grows with the jobs it keeps (a site's scheduler holds thousands);
// asking only whether the k-th job exists is a request of a few bytes,
// two of them from a start at the count (count_search.h).
Result<std::size_t> count_jobs(ipp::Connection& http, const char* which, std::size_t start);

// The newest jobs that ended, for a glance: the last `window` jobs by
// number, those that ended kept, the latest to end first, at most `limit`.
// The scheduler's own list of finished jobs is sorted anew at each request
// over its whole history (tens of milliseconds at 15,000 jobs, growing
// faster than the history), so a glance avoids it; `enough` is false when
// the window held fewer than `limit` ended jobs while older jobs exist, and
// the caller asks that list after all.
struct RecentlyEnded {
  ipp::IppPtr answer;
  std::vector<ipp::AttributeGroup> ended;  // point into `answer`
  bool enough = true;
};
Result<RecentlyEnded> recently_ended(ipp::Connection& http, std::size_t limit, std::size_t window,
                                     const std::vector<const char*>& attributes,
                                     std::atomic<std::size_t>& all_hint);

}  // namespace printing::cups
