#pragma once

#include <sane/sane.h>

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "printing/service.h"

// The scanner side of the service over libsane.
namespace printing::sane {

// libsane is not thread-safe: a session holds a process-wide lock from
// sane_init to sane_exit, so calls from several threads take turns.
class Session {
 public:
  Session();
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // The status of sane_init; nothing else may be called when it failed.
  SANE_Status status() const { return status_; }

 private:
  std::unique_lock<std::mutex> lock_;
  SANE_Status status_;
};

std::string status_text(SANE_Status status);

Result<std::vector<ScannerDevice>> list_scanners();
Result<std::vector<std::uint8_t>> scan_page(const std::string& scanner_id,
                                            const ScanSettings& settings);
Result<ScannerOptions> scanner_options(const std::string& scanner_id);
ScanRunEnd scan_pages(const std::string& scanner_id, const ScanSettings& settings, ScanSink& sink);

}  // namespace printing::sane
