#pragma once

#include <string>

#include "messages/messages.h"
#include "printing/service.h"
#include "scanning/scan_choices.h"

namespace vantry::scanning {

// What the scan thread is given, by value.
struct ScanRequest {
  std::string scanner_id;
  ScanPlan plan;
};

// Scans one page, decodes it and reads its text: the work of
// "orva-scan-document". A page whose text could not be read is still a page;
// only a failed scan or bytes that are no picture give an error.
ScanFinished scan_one_page(printing::PrintingService& service, const ScanRequest& request);

}  // namespace vantry::scanning
