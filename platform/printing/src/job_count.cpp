#include "job_count.h"

#include <algorithm>
#include <tuple>

#include "printing/count_search.h"

namespace printing::cups {
namespace {

const std::vector<const char*> kNumberOnly = {"job-id"};

// How far past its start a count or a window reads in its first request:
// lists that moved by less since the last refresh (most do) are read in
// that one request, each request a round trip that a loaded scheduler
// answers late.
constexpr std::size_t kSlack = 64;

std::size_t jobs_in(ipp_t* answer) { return ipp::groups_of(answer, IPP_TAG_JOB).size(); }

// Whether the `which` list has a `position`-th job (1-based).
Result<bool> has_job_at(ipp::Connection& http, const char* which, std::size_t position) {
  auto answer = get_jobs(http, which, 1, kNumberOnly, position);
  if (!answer) return std::unexpected(answer.error());
  return ippFindAttribute(answer->get(), "job-id", IPP_TAG_INTEGER) != nullptr;
}

}  // namespace

Result<ipp::IppPtr> get_jobs(ipp::Connection& http, const char* which, std::size_t limit,
                             const std::vector<const char*>& attributes, std::size_t first) {
  constexpr std::size_t kLargest = 1 << 30;
  auto request = ipp::new_request(IPP_OP_GET_JOBS, "printer-uri", "ipp://localhost/");
  ippAddString(request.get(), IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "which-jobs", nullptr, which);
  ippAddBoolean(request.get(), IPP_TAG_OPERATION, "my-jobs", 0);
  if (limit > 0) {
    ippAddInteger(request.get(), IPP_TAG_OPERATION, IPP_TAG_INTEGER, "limit",
                  static_cast<int>(std::min(limit, kLargest)));
  }
  if (first > 0) {
    ippAddInteger(request.get(), IPP_TAG_OPERATION, IPP_TAG_INTEGER, "first-index",
                  static_cast<int>(std::min(first, kLargest)));
  }
  ipp::request_attributes(request.get(), attributes);
  return ipp::perform_list(http, std::move(request));
}

Result<std::size_t> count_jobs(ipp::Connection& http, const char* which, std::size_t start) {
  if (start > 0) {
    auto near = get_jobs(http, which, kSlack + 1, kNumberOnly, start);
    if (!near) return std::unexpected(near.error());
    const std::size_t found = jobs_in(near->get());
    // The list ends within the slack: no search needed.
    if (found > 0 && found <= kSlack) return start + found - 1;
    if (found > kSlack) start += kSlack;
  }
  return count_by_position([&](std::size_t position) { return has_job_at(http, which, position); },
                           start);
}

Result<RecentlyEnded> recently_ended(ipp::Connection& http, std::size_t limit, std::size_t window,
                                     const std::vector<const char*>& attributes,
                                     std::atomic<std::size_t>& all_hint) {
  // The count is found with job numbers alone; a finished job's full
  // record the scheduler may have to read back from its spool, so only the
  // window's are asked for.
  auto total = count_jobs(http, "all", all_hint.load());
  if (!total) return std::unexpected(total.error());
  all_hint = *total;
  const std::size_t first = *total > window ? *total - window + 1 : 1;
  auto answer = get_jobs(http, "all", window, attributes, first);
  if (!answer) return std::unexpected(answer.error());
  RecentlyEnded recent;
  recent.answer = std::move(*answer);
  auto jobs = ipp::groups_of(recent.answer.get(), IPP_TAG_JOB);
  for (auto& group : jobs) {
    if (group.integer("job-state").value_or(0) >= IPP_JSTATE_CANCELED) {
      recent.ended.push_back(std::move(group));
    }
  }
  // The latest to end first; among those that ended in the same second,
  // the newer job first.
  const auto key = [](const ipp::AttributeGroup& group) {
    return std::make_tuple(group.integer("time-at-completed").value_or(0),
                           group.integer("job-id").value_or(0));
  };
  std::stable_sort(recent.ended.begin(), recent.ended.end(),
                   [&](const auto& a, const auto& b) { return key(a) > key(b); });
  if (recent.ended.size() > limit) {
    recent.ended.erase(recent.ended.begin() + static_cast<std::ptrdiff_t>(limit),
                       recent.ended.end());
  }
  recent.enough = recent.ended.size() >= limit || first == 1;
  return recent;
}

}  // namespace printing::cups
