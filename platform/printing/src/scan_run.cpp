/*
 * Scans one page through scan_page and reports it as a one-sheet run, after a single progress call
 * of 0 of 0 bytes.
 */
#include <utility>

#include "printing/service.h"

namespace printing {

ScanRunEnd PrintingService::scan_pages(const std::string& scanner_id, const ScanSettings& settings,
                                       ScanSink& sink) {
  sink.progress(1, 0, 0);
  auto scanned = scan_page(scanner_id, settings);
  if (!scanned) return ScanRunEnd{ScanStop::failed, 1, std::move(scanned.error().text)};
  sink.page(std::move(*scanned));
  return ScanRunEnd{ScanStop::done, 1, {}};
}

}  // namespace printing
