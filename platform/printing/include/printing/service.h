#pragma once

#include <cstdint>
#include <expected>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "printing/print_options.h"
#include "printing/records.h"

namespace printing {

// What became of a document that print_document did not send, beyond
// "not sent, nothing left behind" (other).
enum class PrintFailure {
  other,
  // The file could not be read (gone, not a regular file, unreadable).
  unreadable_document,
  // The print system made a job for it that could not be withdrawn: it may
  // still wait in the queue.
  job_left,
};

// Every failure of the print system carries a text. The application never
// shows it; it picks a fixed notice instead.
struct ServiceError {
  std::string text;
  // The print system did not answer within the call's time limit: it may
  // have stopped, and another call right now would most likely wait as
  // long again.
  bool timed_out = false;
  PrintFailure print = PrintFailure::other;
  // The print system asked who is asking (HTTP 401, client-error-not-
  // authenticated or -not-authorized), or refused the account that asked
  // (HTTP 403, client-error-forbidden): another account may be let in.
  bool not_authorized = false;
};

// An account and its password for the print system, given for one call.
// The password is wiped from memory when the last holder lets go of it.
class Login {
 public:
  // The password is copied straight into place, leaving no other copy.
  Login(std::string user, const std::string& password);
  ~Login();
  Login(const Login&) = delete;
  Login& operator=(const Login&) = delete;

  const std::string& user() const { return user_; }
  const char* password() const { return password_.c_str(); }

 private:
  std::string user_;
  std::string password_;
};

// Overwrites the characters of `text`, then empties it.
void wipe(std::string& text);

template <typename T>
using Result = std::expected<T, ServiceError>;
using Status = std::expected<void, ServiceError>;

// What a scan run hands back while it reads, from the scanning thread.
class ScanSink {
 public:
  virtual ~ScanSink() = default;
  // Bytes read of sheet `sheet` (from 1); `expected` is 0 when unknown.
  virtual void progress(std::size_t sheet, std::uint64_t read, std::uint64_t expected) = 0;
  // One sheet side read whole, as an encoded image file.
  virtual void page(std::vector<std::uint8_t> encoded) = 0;
  // Returns true once the user asked to stop; polled between reads.
  virtual bool cancelled() = 0;
};

// How a scan run ended: why, at which sheet, and the scanner's own words.
struct ScanRunEnd {
  ScanStop stop = ScanStop::done;
  std::size_t sheet = 0;
  std::string detail;
};

// What a refresh asks about documents: the active ones, oldest first, up
// to a limit (the rest only counted), and the newest finished ones.
struct JobQuery {
  std::size_t active_limit = 50;
  std::size_t finished_limit = 10;
  // The finished documents strictly the latest to end first, as the
  // history lists them. Otherwise a glance is enough: those that ended
  // among the newest documents sent, the latest to end first, which a
  // large print system answers far more cheaply.
  bool in_order_of_ending = false;
};

// The documents a JobQuery asked for: the listed active ones first, then the
// finished ones, newest first.
struct JobListing {
  std::vector<PrintJob> jobs;
  // Every active document the print system holds, listed or not.
  std::size_t active_total = 0;
};

// The printers, documents and scanners of the machine. Every call blocks and
// is made off the interface thread; several may run at once.
class PrintingService {
 public:
  virtual ~PrintingService() = default;

  virtual Result<std::vector<PrinterQueue>> queues() = 0;
  virtual Result<std::vector<PrintJob>> jobs() = 0;
  virtual Result<std::vector<ScannerDevice>> scanners() = 0;
  // Only the documents the query names: what a refresh reads. The default
  // takes them from jobs().
  virtual Result<JobListing> job_listing(const JobQuery& query);
  virtual Result<std::vector<DiscoveredPrinter>> discover_driverless() = 0;
  virtual Status add_driverless(const std::string& uri, const std::string& name) = 0;
  virtual Status set_default(const std::string& queue) = 0;
  virtual Status set_enabled(const std::string& queue, bool enabled) = 0;
  virtual Status cancel_job(const std::string& job_id) = 0;
  virtual Status retry_job(const std::string& job_id) = 0;
  // Holds a waiting document back until it is released. A print system
  // that cannot hold documents fails.
  virtual Status hold_job(const std::string& job_id);
  virtual Status release_job(const std::string& job_id);
  // Sends the print system's own test page to the queue.
  virtual Status print_test_page(const std::string& queue);
  // Sends the document as one job. Success means the print system holds
  // the whole document; a failure leaves no job behind unless it says
  // PrintFailure::job_left.
  virtual Status print_document(const std::string& queue, const std::filesystem::path& document,
                                const JobOptions& options) = 0;
  // The same with only copies and sides chosen.
  Status print_document(const std::string& queue, const std::filesystem::path& document,
                        std::uint16_t copies, bool two_sided) {
    JobOptions options;
    options.copies = copies;
    options.two_sided = two_sided;
    return print_document(queue, document, options);
  }
  // Returns what the queue's printer offers for a job and its defaults.
  virtual Result<PrinterOptions> printer_options(const std::string& queue) {
    (void)queue;
    return std::unexpected(ServiceError{"this print system does not describe its printers"});
  }
  // Returns the bytes of an encoded image file.
  virtual Result<std::vector<std::uint8_t>> scan_page(const std::string& scanner_id,
                                                      const ScanSettings& settings) = 0;

  // Returns whether printers or jobs may have changed since the previous
  // call (the first call always says so). Cheap enough to ask every second;
  // an error means the print system cannot tell, and the caller falls back
  // to reading the lists now and then.
  virtual Result<bool> poll_changes() {
    return std::unexpected(ServiceError{"this print system does not report changes"});
  }

  // Returns what the scanner offers for a scan: its resolutions, modes and
  // sources. The default knows nothing of any scanner.
  virtual Result<ScannerOptions> scanner_options(const std::string& scanner_id) {
    (void)scanner_id;
    return std::unexpected(ServiceError{"this print system does not describe scanners"});
  }

  // Scans until the source is done: one sheet from the flatbed, every sheet
  // from a feeder. Each page goes to the sink as soon as it is read. The
  // default reads one page with scan_page.
  virtual ScanRunEnd scan_pages(const std::string& scanner_id, const ScanSettings& settings,
                                ScanSink& sink);

  // Runs `call` with the print system's questions for an account answered
  // with `login` (only those of calls made on this thread meanwhile). The
  // default runs it as it is.
  virtual Status as_user(const Login& login, const std::function<Status()>& call);
};

}  // namespace printing
