#pragma once

#include <cstdint>
#include <expected>
#include <filesystem>
#include <string>
#include <vector>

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
};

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

// The printers, documents and scanners of the machine. Every call blocks and
// is made off the interface thread; several may run at once.
class PrintingService {
 public:
  virtual ~PrintingService() = default;

  virtual Result<std::vector<PrinterQueue>> queues() = 0;
  virtual Result<std::vector<PrintJob>> jobs() = 0;
  virtual Result<std::vector<ScannerDevice>> scanners() = 0;
  virtual Result<std::vector<DiscoveredPrinter>> discover_driverless() = 0;
  virtual Status add_driverless(const std::string& uri, const std::string& name) = 0;
  virtual Status set_default(const std::string& queue) = 0;
  virtual Status set_enabled(const std::string& queue, bool enabled) = 0;
  virtual Status cancel_job(const std::string& job_id) = 0;
  virtual Status retry_job(const std::string& job_id) = 0;
  // Sends the document as one job. Success means the print system holds
  // the whole document; a failure leaves no job behind unless it says
  // PrintFailure::job_left.
  virtual Status print_document(const std::string& queue, const std::filesystem::path& document,
                                std::uint16_t copies, bool two_sided) = 0;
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
};

}  // namespace printing
