/*
 * Implements the printing service interface for scanning benchmarks. Every list query returns an
 * empty vector except the scanner list, every action returns a default-constructed Status, and
 * only `scan_page` looks at state: the public `next_scan` buffer, which the benchmark fills before
 * each scan.
 */
#pragma once

#include <utility>
#include <vector>

#include "printing/service.h"

namespace vantry::bench {

// A print system with no printers whose scanner hands over whatever bytes
// the benchmark put in `next_scan` (moved out, so the hand-over costs
// nothing inside a timed region).
class StubService final : public printing::PrintingService {
 public:
  printing::Result<std::vector<printing::PrinterQueue>> queues() override { return {}; }
  printing::Result<std::vector<printing::PrintJob>> jobs() override { return {}; }
  printing::Result<std::vector<printing::ScannerDevice>> scanners() override {
    // The single scanner entry gives a benchmark a device id to pass to `scan_page`, which ignores
    // it.
    return std::vector<printing::ScannerDevice>{{"pnm:0", "Benchmark scanner"}};
  }
  printing::Result<std::vector<printing::DiscoveredPrinter>> discover_driverless() override {
    return {};
  }
  printing::Status add_driverless(const std::string&, const std::string&) override { return {}; }
  printing::Status set_default(const std::string&) override { return {}; }
  printing::Status set_enabled(const std::string&, bool) override { return {}; }
  printing::Status cancel_job(const std::string&) override { return {}; }
  printing::Status retry_job(const std::string&) override { return {}; }
  printing::Status print_document(const std::string&, const std::filesystem::path&,
                                  const printing::JobOptions&) override {
    return {};
  }
  printing::Result<std::vector<std::uint8_t>> scan_page(const std::string&,
                                                        const printing::ScanSettings&) override {
    // An empty buffer counts as no page, so a second scan without loading a new page fails with
    // this error.
    if (next_scan.empty()) return std::unexpected(printing::ServiceError{"no page loaded"});
    // Swapping in an empty vector hands the bytes over without copying and leaves `next_scan`
    // empty, so each loaded page is returned exactly once.
    return std::exchange(next_scan, {});
  }

  // Public so the benchmark can fill it outside the timed region.
  std::vector<std::uint8_t> next_scan;
};

}  // namespace vantry::bench
