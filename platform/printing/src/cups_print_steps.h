#pragma once

#include <cstdint>
#include <expected>
#include <fstream>
#include <string>

#include "ipp_client.h"
#include "printing/print_options.h"

// The steps of printing one document (cups_print.cpp) and what is done
// when one of them gets no clear answer (cups_print_recovery.cpp).
namespace printing::cups {

struct Submission {
  std::string queue;
  std::string title;
  std::string format;
  // Ours, unique, given to the job so that it can be found again when the
  // scheduler's answer with its id never arrives.
  std::string uuid;
  JobOptions options;
};

struct SendFailure {
  ServiceError error;
  // The whole document went out but its answer never came: the scheduler
  // may well hold it.
  bool answer_lost = false;
};

// A job found again, with a fresh connection to send its document on.
struct AdoptedJob {
  int number = 0;
  ipp::Connection http;
};

// Returns a new "urn:uuid:" of random version-4 uuid.
std::string new_job_uuid();

Result<ipp::IppPtr> request_job(ipp::Connection& http, const ipp::Endpoint& endpoint,
                                const Submission& job);

std::expected<void, SendFailure> send_document(ipp::Connection& http, const ipp::Endpoint& endpoint,
                                               const Submission& job, int number,
                                               std::ifstream& file);

// The Create-Job answer was lost: finds the job the scheduler may have made
// all the same. Fails with `lost` when it made none, and with
// PrintFailure::job_left when that cannot be known.
Result<AdoptedJob> adopt_job(const ipp::Endpoint& endpoint, const Submission& job,
                             ServiceError lost);

// Sending the document failed: a document the scheduler took after all is
// a success; anything else is withdrawn, and `failure` returned, marked
// PrintFailure::job_left when the job could not be withdrawn.
Status settle(const ipp::Endpoint& endpoint, int number, SendFailure failure);

// Withdraws the job and returns `failure`, marked PrintFailure::job_left
// when the job could not be withdrawn.
Status withdraw_after(const ipp::Endpoint& endpoint, int number, ServiceError failure);

}  // namespace printing::cups
