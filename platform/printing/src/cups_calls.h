#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "ipp_client.h"
#include "job_count.h"
#include "printing/print_options.h"
#include "printing/queue_name.h"
#include "printing/service.h"

// The scheduler side of the service, one function per call. Each opens its
// own connection.
namespace printing::cups {

Result<std::vector<PrinterQueue>> list_queues(const ipp::Endpoint& endpoint);
Result<std::vector<PrintJob>> list_jobs(const ipp::Endpoint& endpoint);
// `hints` carries the counts of one refresh to the next.
Result<JobListing> list_jobs(const ipp::Endpoint& endpoint, const JobQuery& query,
                             JobCountHints& hints);
// Every queue with the device address it prints to.
Result<std::vector<ExistingQueue>> list_existing_queues(const ipp::Endpoint& endpoint);

Status set_enabled(const ipp::Endpoint& endpoint, const std::string& queue, bool enabled);
Status set_default(const ipp::Endpoint& endpoint, const std::string& queue);
Status cancel_job(const ipp::Endpoint& endpoint, const std::string& job_id);
Status retry_job(const ipp::Endpoint& endpoint, const std::string& job_id);
Status hold_job(const ipp::Endpoint& endpoint, const std::string& job_id);
Status release_job(const ipp::Endpoint& endpoint, const std::string& job_id);
Status print_test_page(const ipp::Endpoint& endpoint, const std::string& queue);
Status print_document(const ipp::Endpoint& endpoint, const std::string& queue,
                      const std::filesystem::path& document, const JobOptions& options);
Result<PrinterOptions> printer_options(const ipp::Endpoint& endpoint, const std::string& queue);

// Adds a queue for a driverless printer and waits, at most `setup_wait`,
// for the scheduler to have described it from the printer's own answer.
Status add_driverless(const ipp::Endpoint& endpoint, const std::string& uri,
                      const std::string& name, std::chrono::milliseconds setup_wait);

}  // namespace printing::cups
