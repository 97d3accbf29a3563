#include <ctime>

#include "cups_calls.h"
#include "printing/ipp_mapping.h"

namespace printing::cups {
namespace {

const std::vector<const char*> kJobAttributes = {
    "job-id",
    "job-printer-uri",
    "job-name",
    "job-originating-user-name",
    "job-state",
    "job-state-reasons",
    "job-k-octets",
    "time-at-creation",
    "job-impressions",
    "job-impressions-completed",
    "job-media-sheets",
    "job-media-sheets-completed",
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
  job.pages_completed = first_count(group, "job-impressions-completed", "job-media-sheets-completed");
  job.page_total = first_count(group, "job-impressions", "job-media-sheets");
  job.size = static_cast<std::uint64_t>(count(group, "job-k-octets").value_or(0)) * 1024;
  job.state = job_state_from_ipp(group.integer("job-state").value_or(0));
  return job;
}

}  // namespace

Result<std::vector<PrintJob>> list_jobs(const ipp::Endpoint& endpoint) {
  auto http = ipp::connect(endpoint);
  if (!http) return std::unexpected(http.error());
  auto request = ipp::new_request(IPP_OP_GET_JOBS, "printer-uri", "ipp://localhost/");
  ippAddString(request.get(), IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "which-jobs", nullptr, "all");
  ippAddBoolean(request.get(), IPP_TAG_OPERATION, "my-jobs", 0);
  ipp::request_attributes(request.get(), kJobAttributes);
  auto response = ipp::perform(http->get(), std::move(request));
  if (!response) {
    if (cupsLastError() == IPP_STATUS_ERROR_NOT_FOUND) return std::vector<PrintJob>{};
    return std::unexpected(response.error());
  }
  std::time_t now = std::time(nullptr);
  std::vector<std::pair<int, PrintJob>> numbered;
  for (const auto& group : ipp::groups_of(response->get(), IPP_TAG_JOB)) {
    numbered.emplace_back(group.integer("job-id").value_or(0), job_from(group, now));
  }
  return in_display_order(std::move(numbered));
}

}  // namespace printing::cups
