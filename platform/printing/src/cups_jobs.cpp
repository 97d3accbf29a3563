#include <ctime>
#include <unordered_map>

#include "cups_calls.h"
#include "printing/ipp_mapping.h"

namespace printing::cups {
namespace {

// Attributes the scheduler keeps in memory for every job. Asking for page
// counts makes it read each job's file from disk, and then it answers
// with the oldest 500 jobs only; so the counts are asked for separately,
// for the active jobs and the most recent finished ones.
const std::vector<const char*> kListAttributes = {
    "job-id",    "job-printer-uri",   "job-name",     "job-originating-user-name",
    "job-state", "job-state-reasons", "job-k-octets", "time-at-creation",
};
const std::vector<const char*> kCountAttributes = {
    "job-id",           "job-impressions",           "job-impressions-completed",
    "job-media-sheets", "job-media-sheets-completed",
};
// Finished jobs that get page counts, newest first: more than the history
// and the queue pages show.
constexpr int kRecentFinished = 100;

struct PageCounts {
  std::optional<std::uint32_t> completed;
  std::optional<std::uint32_t> total;
};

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
  }
  job.state_reasons = meaningful_reasons(group.texts("job-state-reasons"));
  if (auto title = group.text("job-name"); title && !title->empty()) job.title = title;
  job.size = static_cast<std::uint64_t>(count(group, "job-k-octets").value_or(0)) * 1024;
  job.state = job_state_from_ipp(group.integer("job-state").value_or(0));
  return job;
}

// Get-Jobs for every user. An empty scheduler answers "not found", which
// is an empty list here.
Result<ipp::IppPtr> get_jobs(http_t* http, const char* which,
                             const std::vector<const char*>& attributes, int limit) {
  auto request = ipp::new_request(IPP_OP_GET_JOBS, "printer-uri", "ipp://localhost/");
  ippAddString(request.get(), IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "which-jobs", nullptr, which);
  ippAddBoolean(request.get(), IPP_TAG_OPERATION, "my-jobs", 0);
  if (limit > 0) ippAddInteger(request.get(), IPP_TAG_OPERATION, IPP_TAG_INTEGER, "limit", limit);
  ipp::request_attributes(request.get(), attributes);
  auto response = ipp::perform(http, std::move(request));
  if (!response && cupsLastError() == IPP_STATUS_ERROR_NOT_FOUND) {
    return ipp::IppPtr(ippNew());
  }
  return response;
}

// Page counts by job number; a scheduler that refuses them leaves the
// jobs without counts rather than failing the whole list.
void add_counts(http_t* http, const char* which, int limit,
                std::unordered_map<int, PageCounts>& counts) {
  auto response = get_jobs(http, which, kCountAttributes, limit);
  if (!response) return;
  for (const auto& group : ipp::groups_of(response->get(), IPP_TAG_JOB)) {
    counts[group.integer("job-id").value_or(0)] = {
        first_count(group, "job-impressions-completed", "job-media-sheets-completed"),
        first_count(group, "job-impressions", "job-media-sheets")};
  }
}

}  // namespace

Result<std::vector<PrintJob>> list_jobs(const ipp::Endpoint& endpoint) {
  auto http = ipp::connect(endpoint);
  if (!http) return std::unexpected(http.error());
  auto response = get_jobs(http->get(), "all", kListAttributes, 0);
  if (!response) return std::unexpected(response.error());
  std::unordered_map<int, PageCounts> counts;
  add_counts(http->get(), "not-completed", 0, counts);
  add_counts(http->get(), "completed", kRecentFinished, counts);

  std::time_t now = std::time(nullptr);
  std::vector<std::pair<int, PrintJob>> numbered;
  for (const auto& group : ipp::groups_of(response->get(), IPP_TAG_JOB)) {
    int number = group.integer("job-id").value_or(0);
    PrintJob job = job_from(group, now);
    if (auto found = counts.find(number); found != counts.end()) {
      job.pages_completed = found->second.completed;
      job.page_total = found->second.total;
    }
    numbered.emplace_back(number, std::move(job));
  }
  return in_display_order(std::move(numbered));
}

}  // namespace printing::cups
