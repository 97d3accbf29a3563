#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "printing/service.h"

// Looks at the sandbox's scheduler and printers directly, to check what
// the service did from the outside.
namespace probe {

// Asks the scheduler through `done` every 100 ms until it returns true or
// `limit` passes.
bool eventually(const std::function<bool()>& done,
                std::chrono::milliseconds limit = std::chrono::seconds(60));

std::optional<printing::PrintJob> find_job(printing::PrintingService& service,
                                           const std::string& id);
std::optional<printing::PrinterQueue> find_queue(printing::PrintingService& service,
                                                 const std::string& name);

// Waits until the job reaches `state`.
bool job_reaches(printing::PrintingService& service, const std::string& id,
                 printing::JobState state,
                 std::chrono::milliseconds limit = std::chrono::seconds(20));

// One attribute of a job or a queue as text ("" when absent); integers
// and enums are given in decimal, keywords as they are.
std::string job_attribute(int number, const char* name);
std::string queue_attribute(const std::string& queue, const char* name);

// The scheduler's own default queue (not the user's choice).
std::string server_default();

// The newest job on a queue, by its number; 0 when there is none.
int newest_job_number(printing::PrintingService& service, const std::string& queue);

// What the virtual printer behind a test queue received, one line per job:
// "TITLE copies=N sides=S format=F".
std::string printer_log(const std::string& queue);

}  // namespace probe
