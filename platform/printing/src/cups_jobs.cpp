#include <algorithm>
#include <ctime>
#include <unordered_set>

#include "cups_calls.h"
#include "job_count.h"
#include "printing/ipp_mapping.h"

namespace printing::cups {
namespace {

// What the pages read of a document on its way: where, whose, when, how
// big, how far and why it waits.
const std::vector<const char*> kActiveAttributes = {
    "job-id",           "job-printer-uri",
    "job-name",         "job-originating-user-name",
    "job-state",        "job-state-reasons",
    "job-k-octets",     "time-at-creation",
    "job-impressions",  "job-impressions-completed",
    "job-media-sheets", "job-media-sheets-completed",
    "job-hold-until",
};

// A finished document shows how it ended and its size, never progress or
// why it waited.
const std::vector<const char*> kFinishedAttributes = {
    "job-id",       "job-printer-uri",  "job-name",        "job-originating-user-name", "job-state",
    "job-k-octets", "time-at-creation", "job-impressions", "job-media-sheets",
};

// A glance at what ended reads the newest jobs by number, with when each
// ended to put them in order.
const std::vector<const char*> kRecentAttributes = {
    "job-id",           "job-printer-uri",   "job-name",         "job-originating-user-name",
    "job-state",        "job-k-octets",      "time-at-creation", "job-impressions",
    "job-media-sheets", "time-at-completed",
};

// How many of the newest jobs a glance at what ended reads, for each one
// asked: enough that on a busy scheduler those asked for ended among them.
constexpr std::size_t kWindowPerFinished = 4;
// The scheduler keeps finished jobs without limit; the plain list of
// every job (jobs()) still takes only the newest of them, as many as any
// page shows.
constexpr int kRecentFinished = 100;
// IPP job-state 4: the job waits because it is held, not for the printer.
constexpr int kPendingHeld = 4;

std::optional<std::uint32_t> count(const ipp::AttributeGroup& group, std::string_view name) {
  auto value = group.integer(name);
  if (!value || *value < 0) return std::nullopt;
  return static_cast<std::uint32_t>(*value);
}

// Pages as the scheduler counts them: impressions (sides printed) where it
// knows them, else sheets.
std::optional<std::uint32_t> first_count(const ipp::AttributeGroup& group, std::string_view first,
                                         std::string_view second) {
  auto value = count(group, first);
  return value ? value : count(group, second);
}

PrintJob job_from(const ipp::AttributeGroup& group, std::time_t now) {
  PrintJob job;
  job.printer = queue_from_printer_uri(group.text("job-printer-uri").value_or(""));
  job.id = format_job_id(job.printer, group.integer("job-id").value_or(0));
  job.owner = group.text("job-originating-user-name").value_or("");
  if (auto created = group.integer("time-at-creation"); created && *created > 0) {
    job.submitted = submitted_wording(static_cast<std::time_t>(*created), now);
    job.submitted_time = clock_time_wording(static_cast<std::time_t>(*created));
  }
  job.state_reasons = meaningful_reasons(group.texts("job-state-reasons"));
  if (auto title = group.text("job-name"); title && !title->empty()) job.title = title;
  job.pages_completed =
      first_count(group, "job-impressions-completed", "job-media-sheets-completed");
  job.page_total = first_count(group, "job-impressions", "job-media-sheets");
  job.size = static_cast<std::uint64_t>(count(group, "job-k-octets").value_or(0)) * 1024;
  const int state = group.integer("job-state").value_or(0);
  job.state = job_state_from_ipp(state);
  if (state == kPendingHeld) job.held_until = group.text("job-hold-until").value_or("");
  return job;
}

// Jobs read from several answers, each with its number; a job listed twice
// (it finished between two requests) is kept as the later answer saw it.
class Collected {
 public:
  void add(ipp_t* response) {
    for (const auto& group : ipp::groups_of(response, IPP_TAG_JOB)) add(group);
  }
  void add(const ipp::AttributeGroup& group) {
    numbered_.emplace_back(group.integer("job-id").value_or(0), job_from(group, now_));
  }
  std::vector<std::pair<int, PrintJob>> take() {
    std::unordered_set<int> seen;
    for (auto it = numbered_.rbegin(); it != numbered_.rend(); ++it) {
      if (!seen.insert(it->first).second) it->first = 0;
    }
    std::erase_if(numbered_, [](const auto& entry) { return entry.first == 0; });
    return std::move(numbered_);
  }

 private:
  std::time_t now_ = std::time(nullptr);
  std::vector<std::pair<int, PrintJob>> numbered_;
};

std::size_t count_active(const std::vector<std::pair<int, PrintJob>>& numbered) {
  std::size_t active = 0;
  for (const auto& [number, job] : numbered) {
    if (job.state == JobState::pending || job.state == JobState::processing ||
        job.state == JobState::stopped || job.state == JobState::other) {
      ++active;
    }
  }
  return active;
}

}  // namespace

Result<std::vector<PrintJob>> list_jobs(const ipp::Endpoint& endpoint) {
  auto http = ipp::connect(endpoint, ipp::kListLimit);
  if (!http) return std::unexpected(http.error());
  auto active = get_jobs(*http, "not-completed", 0, kActiveAttributes);
  if (!active) return std::unexpected(active.error());
  auto finished = get_jobs(*http, "completed", kRecentFinished, kActiveAttributes);
  if (!finished) return std::unexpected(finished.error());
  Collected collected;
  collected.add(active->get());
  collected.add(finished->get());
  return in_display_order(collected.take());
}

namespace {

// The finished documents asked for: strictly the latest to end when the
// query wants them in that order (the history), else those among the
// newest jobs (a glance), unless too few ended there.
Status add_finished(ipp::Connection& http, const JobQuery& query, JobCountHints& hints,
                    Collected& collected) {
  if (!query.in_order_of_ending) {
    const std::size_t window = kWindowPerFinished * query.finished_limit;
    auto recent = recently_ended(http, query.finished_limit, window, kRecentAttributes, hints.all);
    if (!recent) return std::unexpected(recent.error());
    if (recent->enough) {
      for (const auto& group : recent->ended) collected.add(group);
      return {};
    }
  }
  auto answer = get_jobs(http, "completed", query.finished_limit, kFinishedAttributes);
  if (!answer) return std::unexpected(answer.error());
  collected.add(answer->get());
  return {};
}

}  // namespace

// The scheduler lists active jobs by priority, then oldest first, so the
// one printing and those stopped with a problem may lie past the limit:
// they are asked for on their own (at most as many as the limit). Only
// when the limit was reached are the active jobs counted.
Result<JobListing> list_jobs(const ipp::Endpoint& endpoint, const JobQuery& query,
                             JobCountHints& hints) {
  auto http = ipp::connect(endpoint, ipp::kListLimit);
  if (!http) return std::unexpected(http.error());
  Collected collected;
  std::size_t waiting_listed = 0;
  if (query.active_limit > 0) {
    for (const char* which : {"processing", "processing-stopped", "not-completed"}) {
      auto answer = get_jobs(*http, which, query.active_limit, kActiveAttributes);
      if (!answer) return std::unexpected(answer.error());
      waiting_listed = ipp::groups_of(answer->get(), IPP_TAG_JOB).size();
      collected.add(answer->get());
    }
  }
  // Asked last, so that a job that ended meanwhile is listed as ended.
  if (query.finished_limit > 0) {
    if (auto added = add_finished(*http, query, hints, collected); !added) {
      return std::unexpected(added.error());
    }
  }
  auto numbered = collected.take();
  JobListing listing;
  listing.active_total = count_active(numbered);
  if (query.active_limit > 0 && waiting_listed >= query.active_limit) {
    auto counted =
        count_jobs(*http, "not-completed", std::max(hints.active.load(), waiting_listed));
    if (!counted) return std::unexpected(counted.error());
    hints.active = *counted;
    listing.active_total = std::max(listing.active_total, *counted);
  }
  listing.jobs = in_display_order(std::move(numbered));
  return listing;
}

}  // namespace printing::cups
