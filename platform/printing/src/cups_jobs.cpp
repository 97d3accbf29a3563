#include <ctime>
#include <unordered_set>

#include "cups_calls.h"
#include "printing/ipp_mapping.h"

namespace printing::cups {
namespace {

// Every active job, and the most recent finished ones, newest first: more
// than the history and queue pages show. The scheduler keeps finished
// jobs without limit; listing thousands of them on every refresh would
// cost far more than anything shows. (Asking it for page counts of all
// jobs would also make it read each one from disk and stop at the oldest
// 500.)
constexpr int kRecentFinished = 100;

const std::vector<const char*> kJobAttributes = {
    "job-id",           "job-printer-uri",
    "job-name",         "job-originating-user-name",
    "job-state",        "job-state-reasons",
    "job-k-octets",     "time-at-creation",
    "job-impressions",  "job-impressions-completed",
    "job-media-sheets", "job-media-sheets-completed",
    "job-hold-until",
};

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

// Get-Jobs for every user. An empty scheduler answers "not found", which
// is an empty list here.
Result<ipp::IppPtr> get_jobs(ipp::Connection& http, const char* which, int limit) {
  auto request = ipp::new_request(IPP_OP_GET_JOBS, "printer-uri", "ipp://localhost/");
  ippAddString(request.get(), IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "which-jobs", nullptr, which);
  ippAddBoolean(request.get(), IPP_TAG_OPERATION, "my-jobs", 0);
  if (limit > 0) ippAddInteger(request.get(), IPP_TAG_OPERATION, IPP_TAG_INTEGER, "limit", limit);
  ipp::request_attributes(request.get(), kJobAttributes);
  return ipp::perform_list(http, std::move(request));
}

}  // namespace

Result<std::vector<PrintJob>> list_jobs(const ipp::Endpoint& endpoint) {
  auto http = ipp::connect(endpoint, ipp::kListLimit);
  if (!http) return std::unexpected(http.error());
  auto active = get_jobs(*http, "not-completed", 0);
  if (!active) return std::unexpected(active.error());
  auto finished = get_jobs(*http, "completed", kRecentFinished);
  if (!finished) return std::unexpected(finished.error());

  std::time_t now = std::time(nullptr);
  std::vector<std::pair<int, PrintJob>> numbered;
  for (ipp_t* response : {active->get(), finished->get()}) {
    for (const auto& group : ipp::groups_of(response, IPP_TAG_JOB)) {
      numbered.emplace_back(group.integer("job-id").value_or(0), job_from(group, now));
    }
  }
  // A job that finished between the two requests is listed once, finished.
  std::unordered_set<int> seen;
  for (auto it = numbered.rbegin(); it != numbered.rend(); ++it) {
    if (!seen.insert(it->first).second) it->first = 0;
  }
  std::erase_if(numbered, [](const auto& entry) { return entry.first == 0; });
  return in_display_order(std::move(numbered));
}

}  // namespace printing::cups
