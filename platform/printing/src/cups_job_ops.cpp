#include <strings.h>

#include "cups_calls.h"
#include "printing/ipp_mapping.h"

namespace printing::cups {
namespace {

Status refuse_id(const std::string& job_id) {
  return std::unexpected(ServiceError{"not a job id: \"" + job_id + "\""});
}

// The id names a queue as well as a number; make sure the job really is on
// that queue, so that a stale or made-up id cannot touch another printer's
// document.
Status check_queue(ipp::Connection& http, const ipp::Endpoint& endpoint, const JobRef& job) {
  auto request =
      ipp::new_request(IPP_OP_GET_JOB_ATTRIBUTES, "job-uri", ipp::job_uri(endpoint, job.number));
  ipp::request_attributes(request.get(), {"job-printer-uri"});
  auto response = ipp::perform(http, std::move(request));
  if (!response) return std::unexpected(response.error());
  auto groups = ipp::groups_of(response->get(), IPP_TAG_JOB);
  auto uri = groups.empty() ? std::nullopt : groups.front().text("job-printer-uri");
  if (!uri || strcasecmp(queue_from_printer_uri(*uri).c_str(), job.queue.c_str()) != 0) {
    return std::unexpected(
        ServiceError{"job " + std::to_string(job.number) + " is not on " + job.queue});
  }
  return {};
}

Status job_request(const ipp::Endpoint& endpoint, const std::string& job_id, ipp_op_t operation,
                   const char* hold_until = nullptr) {
  auto job = parse_job_id(job_id);
  if (!job) return refuse_id(job_id);
  auto http = ipp::connect(endpoint);
  if (!http) return std::unexpected(http.error());
  if (auto same = check_queue(*http, endpoint, *job); !same) return same;
  auto request = ipp::new_request(operation, "job-uri", ipp::job_uri(endpoint, job->number));
  if (hold_until) {
    ippAddString(request.get(), IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "job-hold-until", nullptr,
                 hold_until);
  }
  auto response = ipp::perform(*http, std::move(request), "/jobs/");
  if (!response) return std::unexpected(response.error());
  return {};
}

}  // namespace

Status cancel_job(const ipp::Endpoint& endpoint, const std::string& job_id) {
  return job_request(endpoint, job_id, IPP_OP_CANCEL_JOB);
}

// Sending a document again restarts the job from the files the scheduler
// kept (it must preserve job files, as the sandbox does).
Status retry_job(const ipp::Endpoint& endpoint, const std::string& job_id) {
  return job_request(endpoint, job_id, IPP_OP_RESTART_JOB);
}

// Held until someone releases it: "indefinite" is what the scheduler's own
// hold means, said outright so that a default of its own cannot differ.
Status hold_job(const ipp::Endpoint& endpoint, const std::string& job_id) {
  return job_request(endpoint, job_id, IPP_OP_HOLD_JOB, "indefinite");
}

Status release_job(const ipp::Endpoint& endpoint, const std::string& job_id) {
  return job_request(endpoint, job_id, IPP_OP_RELEASE_JOB);
}

}  // namespace printing::cups
