#pragma once

#include <atomic>
#include <expected>
#include <string>

#include "messages/messages.h"
#include "printing/service.h"
#include "scanning/scan_choices.h"
#include "toolkit/channel.h"

namespace vantry::scanning {

// What the scan thread is given, by value.
struct ScanRequest {
  std::string scanner_id;
  ScanPlan plan;
};

// Scans one page, decodes it and reads its text. A page whose text could
// not be read is still a page; only a failed scan or bytes that are no
// picture give an error.
ScanFinished scan_one_page(printing::PrintingService& service, const ScanRequest& request);

// Returns a scanned image as a page whose text is still to be read, or why
// the bytes are no picture; `dpi` is the resolution it was scanned at. The
// page holds grey pictures as grey and colour ones as RGB; the scanner's
// bytes are let go of once read.
std::expected<ScannedPage, std::string> page_from_scan(std::vector<std::uint8_t> scanned,
                                                       const std::string& language_name,
                                                       double dpi);

// The work of "orva-scan-document": scans until the source is done, sending
// progress as it reads, each page as soon as it is whole (its text is read
// elsewhere) and finally ScanEnded. `cancel` stops it between reads.
void run_scan(printing::PrintingService& service, const ScanRequest& request,
              const std::atomic<bool>& cancel, const toolkit::Sender<AppMessage>& sender);

}  // namespace vantry::scanning
