/*
 * Lets tests check the service's effects from outside: it queries the sandbox scheduler directly
 * over IPP and searches the service's own lists. attribute_of opens a new connection for each
 * call, sends one request that asks for one attribute, and value_text turns the first value into
 * text. job_attribute, queue_attribute and server_default only pick the operation and build the
 * target URI. find_job, find_queue and newest_job_number scan one fresh copy of the service's
 * list. job_reaches reruns find_job through eventually until the state matches or the limit
 * passes. printer_log reads a file from the sandbox folder.
 */
#include "probe.h"

#include <cups/cups.h>

#include <fstream>
#include <sstream>
#include <thread>

#include "printing/ipp_mapping.h"
#include "sandbox.h"
#include "wait.h"

namespace probe {
namespace {

// Only the value at index 0 is read, so a multi-valued attribute such as a reason list yields just
// its first entry; a null attribute or a string value of null gives "".
std::string value_text(ipp_attribute_t* attribute) {
  if (!attribute) return "";
  switch (ippGetValueTag(attribute)) {
    case IPP_TAG_INTEGER:
    case IPP_TAG_ENUM:
      return std::to_string(ippGetInteger(attribute, 0));
    case IPP_TAG_BOOLEAN:
      return ippGetBoolean(attribute, 0) ? "true" : "false";
    default: {
      const char* text = ippGetString(attribute, 0, nullptr);
      return text ? text : "";
    }
  }
}

std::string attribute_of(ipp_op_t operation, const char* target, const std::string& uri,
                         const char* name) {
  // Connects to the server and port from the CUPS client settings, with a 5000 ms timeout; a
  // failed connection returns "", the same result as an absent attribute.
  http_t* http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC,
                              HTTP_ENCRYPTION_IF_REQUESTED, 1, 5000, nullptr);
  if (!http) return "";
  ipp_t* request = ippNewRequest(operation);
  // A null target adds no URI operand, for operations that address the scheduler itself.
  if (target) ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, target, nullptr, uri.c_str());
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr, name);
  ipp_t* response = cupsDoRequest(http, request, "/");
  // IPP_TAG_ZERO finds the attribute whatever its value tag; no response at all also gives "".
  std::string text = response ? value_text(ippFindAttribute(response, name, IPP_TAG_ZERO)) : "";
  ippDelete(response);
  httpClose(http);
  return text;
}

}  // namespace

bool eventually(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  return test_support::wait_until(done, limit, test_support::every(std::chrono::milliseconds(100)));
}

std::optional<printing::PrintJob> find_job(printing::PrintingService& service,
                                           const std::string& id) {
  // A failed jobs() call and a missing id both give nullopt, so callers cannot tell them apart;
  // the first job with an equal id is returned.
  auto jobs = service.jobs();
  if (!jobs) return std::nullopt;
  for (auto& job : *jobs) {
    if (job.id == id) return job;
  }
  return std::nullopt;
}

std::optional<printing::PrinterQueue> find_queue(printing::PrintingService& service,
                                                 const std::string& name) {
  auto queues = service.queues();
  if (!queues) return std::nullopt;
  for (auto& queue : *queues) {
    if (queue.name == name) return queue;
  }
  return std::nullopt;
}

bool job_reaches(printing::PrintingService& service, const std::string& id,
                 printing::JobState state, std::chrono::milliseconds limit) {
  // A job that has not shown up yet, or has left the list, counts as not reached, and polling goes
  // on until the limit.
  return eventually(
      [&] {
        auto job = find_job(service, id);
        return job && job->state == state;
      },
      limit);
}

std::string job_attribute(int number, const char* name) {
  char uri[HTTP_MAX_URI];
  httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(),
                   "/jobs/%d", number);
  return attribute_of(IPP_OP_GET_JOB_ATTRIBUTES, "job-uri", uri, name);
}

std::string queue_attribute(const std::string& queue, const char* name) {
  char uri[HTTP_MAX_URI];
  httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(),
                   "/printers/%s", queue.c_str());
  return attribute_of(IPP_OP_GET_PRINTER_ATTRIBUTES, "printer-uri", uri, name);
}

std::string server_default() {
  // CUPS-Get-Default needs no printer URI, so the target is null and the URI is never used.
  return attribute_of(IPP_OP_CUPS_GET_DEFAULT, nullptr, "", "printer-name");
}

// Ids that parse_job_id rejects, or that belong to another queue, are skipped. If this queue has
// jobs numbered 3 and 7, the result is 7. A failed jobs() call also returns 0.
int newest_job_number(printing::PrintingService& service, const std::string& queue) {
  int newest = 0;
  auto jobs = service.jobs();
  if (!jobs) return 0;
  for (const auto& job : *jobs) {
    auto ref = printing::parse_job_id(job.id);
    if (ref && ref->queue == queue && ref->number > newest) newest = ref->number;
  }
  return newest;
}

std::string printer_log(const std::string& queue) {
  // A missing log opens no file, so nothing is copied and the result is "".
  std::ifstream file(sandbox::dir() + "/printers/" + queue + "/received.log");
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

}  // namespace probe
