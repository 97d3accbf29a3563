#pragma once

#include <cstdint>
#include <expected>
#include <filesystem>
#include <string>
#include <vector>

#include "printing/records.h"

namespace printing {

// Every failure of the print system carries a text. The application never
// shows it; it picks a fixed notice instead.
struct ServiceError {
  std::string text;
  // The print system did not answer within the call's time limit: it may
  // have stopped, and another call right now would most likely wait as
  // long again.
  bool timed_out = false;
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
  virtual Status print_document(const std::string& queue, const std::filesystem::path& document,
                                std::uint16_t copies, bool two_sided) = 0;
  // Returns the bytes of an encoded image file.
  virtual Result<std::vector<std::uint8_t>> scan_page(const std::string& scanner_id,
                                                      const ScanSettings& settings) = 0;
  // Scans until the source is done: one sheet from the flatbed, every sheet
  // from a feeder. Each page goes to the sink as soon as it is read. The
  // default reads one page with scan_page.
  virtual ScanRunEnd scan_pages(const std::string& scanner_id, const ScanSettings& settings,
                                ScanSink& sink);
};

}  // namespace printing
