// When a step of printing gets no clear answer, the scheduler is asked
// what it actually did, on a fresh connection, and the job is finished or
// withdrawn: no job is ever left waiting for a document that will not
// come, and the caller learns which of these happened.
#include <array>
#include <cstdio>
#include <random>

#include "cups_print_steps.h"

namespace printing::cups {
namespace {

// A withdrawal that gets no answer is tried again: the scheduler that lost
// one answer is often only busy.
constexpr int kWithdrawAttempts = 3;

struct JobStatus {
  int state = 0;
  bool incoming = false;  // still waiting for its document
};

bool ended_unprinted(int state) {
  return state == IPP_JSTATE_CANCELED || state == IPP_JSTATE_ABORTED;
}

Result<JobStatus> job_status(ipp::Connection& http, const ipp::Endpoint& endpoint, int number) {
  auto request =
      ipp::new_request(IPP_OP_GET_JOB_ATTRIBUTES, "job-uri", ipp::job_uri(endpoint, number));
  ipp::request_attributes(request.get(), {"job-state", "job-state-reasons"});
  auto response = ipp::perform(http, std::move(request));
  if (!response) return std::unexpected(response.error());
  auto groups = ipp::groups_of(response->get(), IPP_TAG_JOB);
  if (groups.empty()) return std::unexpected(ServiceError{"the job has no attributes"});
  JobStatus status{groups.front().integer("job-state").value_or(0), false};
  for (const auto& reason : groups.front().texts("job-state-reasons")) {
    if (reason == "job-incoming") status.incoming = true;
  }
  return status;
}

// Whether the job is gone or ended, so that nothing of it waits.
bool cancel(const ipp::Endpoint& endpoint, int number) {
  auto http = ipp::connect(endpoint);
  if (!http) return false;
  auto request = ipp::new_request(IPP_OP_CANCEL_JOB, "job-uri", ipp::job_uri(endpoint, number));
  if (ipp::perform(*http, std::move(request), "/jobs/")) return true;
  // Refused: it may have ended on its own meanwhile.
  auto status = job_status(*http, endpoint, number);
  return status && status->state >= IPP_JSTATE_CANCELED;
}

// The job of ours on the queue, by its uuid; none when there is none.
Result<std::optional<int>> find_by_uuid(const ipp::Endpoint& endpoint, const Submission& job) {
  auto http = ipp::connect(endpoint);
  if (!http) return std::unexpected(http.error());
  auto request =
      ipp::new_request(IPP_OP_GET_JOBS, "printer-uri", ipp::printer_uri(endpoint, job.queue));
  ippAddString(request.get(), IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "which-jobs", nullptr,
               "not-completed");
  ippAddBoolean(request.get(), IPP_TAG_OPERATION, "my-jobs", 1);
  ipp::request_attributes(request.get(), {"job-id", "job-uuid"});
  auto response = ipp::perform_list(*http, std::move(request));
  if (!response) return std::unexpected(response.error());
  for (const auto& group : ipp::groups_of(response->get(), IPP_TAG_JOB)) {
    if (group.text("job-uuid") == job.uuid) return group.integer("job-id");
  }
  return std::nullopt;
}

ServiceError left(ServiceError error) {
  error.print = PrintFailure::job_left;
  return error;
}

}  // namespace

std::string new_job_uuid() {
  std::random_device random;
  std::array<std::uint8_t, 16> bytes{};
  for (auto& byte : bytes) byte = static_cast<std::uint8_t>(random());
  bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0f) | 0x40);
  bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3f) | 0x80);
  std::string text = "urn:uuid:";
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
    char pair[3];
    std::snprintf(pair, sizeof pair, "%02x", bytes[i]);
    text += pair;
  }
  return text;
}

Result<AdoptedJob> adopt_job(const ipp::Endpoint& endpoint, const Submission& job,
                             ServiceError lost) {
  auto found = find_by_uuid(endpoint, job);
  if (!found) return std::unexpected(left(std::move(lost)));
  if (!*found) return std::unexpected(std::move(lost));
  auto http = ipp::connect(endpoint);
  if (!http) {
    return std::unexpected(withdraw_after(endpoint, **found, std::move(lost)).error());
  }
  return AdoptedJob{**found, std::move(*http)};
}

Status settle(const ipp::Endpoint& endpoint, int number, SendFailure failure) {
  if (failure.answer_lost) {
    if (auto http = ipp::connect(endpoint)) {
      auto status = job_status(*http, endpoint, number);
      if (status && !status->incoming && !ended_unprinted(status->state)) return {};
    }
  }
  return withdraw_after(endpoint, number, std::move(failure.error));
}

Status withdraw_after(const ipp::Endpoint& endpoint, int number, ServiceError failure) {
  for (int attempt = 0; attempt < kWithdrawAttempts; ++attempt) {
    if (cancel(endpoint, number)) return std::unexpected(std::move(failure));
  }
  return std::unexpected(left(std::move(failure)));
}

}  // namespace printing::cups
