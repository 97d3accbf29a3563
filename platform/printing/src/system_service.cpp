/*
 * Provides the PrintingService that reaches the machine's print scheduler through libcups,
 * scanners through SANE, and network printers through DNS-SD browsing. Each method forwards to a
 * free function, and the scheduler endpoint is resolved anew on every call. Two pieces of state
 * outlive a single call: the change watcher used by poll_changes and the job count hints used by
 * job_listing.
 */
#include "printing/system_service.h"

#include "cups_calls.h"
#include "cups_changes.h"
#include "cups_login.h"
#include "dnssd_browse.h"
#include "sane_calls.h"

namespace printing {
namespace {

class CupsSaneService final : public PrintingService {
 public:
  explicit CupsSaneService(SystemServiceOptions options) : options_(std::move(options)) {}

  Result<std::vector<PrinterQueue>> queues() override { return cups::list_queues(endpoint()); }
  Result<std::vector<PrintJob>> jobs() override { return cups::list_jobs(endpoint()); }
  Result<JobListing> job_listing(const JobQuery& query) override {
    // The same hints object is passed to every listing call.
    return cups::list_jobs(endpoint(), query, job_counts_);
  }
  Result<std::vector<ScannerDevice>> scanners() override { return sane::list_scanners(); }

  Result<std::vector<DiscoveredPrinter>> discover_driverless() override {
    // A browse failure is returned as is, while a failure to list the existing queues is not.
    auto services = dnssd::browse_printers(options_.browse_limit);
    if (!services) return std::unexpected(services.error());
    auto printers = discovered_printers(std::move(*services));
    // Without the scheduler's list the printers are still worth showing;
    // they are then offered as new.
    if (auto queues = cups::list_existing_queues(endpoint())) mark_added(printers, *queues);
    return printers;
  }

  Status add_driverless(const std::string& uri, const std::string& name) override {
    return cups::add_driverless(endpoint(), uri, name, options_.setup_limit);
  }
  Status set_default(const std::string& queue) override {
    return cups::set_default(endpoint(), queue);
  }
  Status set_enabled(const std::string& queue, bool enabled) override {
    return cups::set_enabled(endpoint(), queue, enabled);
  }
  Status cancel_job(const std::string& job_id) override {
    return cups::cancel_job(endpoint(), job_id);
  }
  Status retry_job(const std::string& job_id) override {
    return cups::retry_job(endpoint(), job_id);
  }
  Status hold_job(const std::string& job_id) override { return cups::hold_job(endpoint(), job_id); }
  Status release_job(const std::string& job_id) override {
    return cups::release_job(endpoint(), job_id);
  }
  Status print_test_page(const std::string& queue) override {
    return cups::print_test_page(endpoint(), queue);
  }
  Status as_user(const Login& login, const std::function<Status()>& call) override {
    // `given` is made before the call and lives until it returns.
    ipp::ThreadLogin given(login);
    return call();
  }
  Status print_document(const std::string& queue, const std::filesystem::path& document,
                        const JobOptions& options) override {
    return cups::print_document(endpoint(), queue, document, options);
  }
  Result<PrinterOptions> printer_options(const std::string& queue) override {
    return cups::printer_options(endpoint(), queue);
  }
  Result<std::vector<std::uint8_t>> scan_page(const std::string& scanner_id,
                                              const ScanSettings& settings) override {
    return sane::scan_page(scanner_id, settings);
  }
  Result<bool> poll_changes() override { return changes_.poll(endpoint()); }
  Result<ScannerOptions> scanner_options(const std::string& scanner_id) override {
    return sane::scanner_options(scanner_id);
  }
  ScanRunEnd scan_pages(const std::string& scanner_id, const ScanSettings& settings,
                        ScanSink& sink) override {
    return sane::scan_pages(scanner_id, settings, sink);
  }

 private:
  // libcups keeps its configuration per thread, so it is read on the
  // calling thread each time.
  ipp::Endpoint endpoint() const { return ipp::resolve({options_.cups_host, options_.cups_port}); }

  // Copied in at construction; host and port are read on each endpoint() call, and the limits are
  // read by discovery and setup.
  SystemServiceOptions options_;
  // Kept for the service's lifetime, so successive poll_changes calls share it.
  cups::ChangeWatch changes_;
  cups::JobCountHints job_counts_;
};

}  // namespace

// The caller owns the returned service, and the options are moved into it.
std::unique_ptr<PrintingService> make_system_service(SystemServiceOptions options) {
  return std::make_unique<CupsSaneService>(std::move(options));
}

}  // namespace printing
