#pragma once

#include <cstddef>
#include <expected>
#include <string>
#include <vector>

#include "printing/records.h"

namespace vantry {

template <typename T>
using Slot = std::expected<std::vector<T>, std::string>;

// The printers, documents and scanners exactly as the print system last
// reported them; each kind arrives or fails on its own. Of the documents,
// only what the pages show is read (see model/refresh.h).
struct ServiceSnapshot {
  Slot<printing::PrinterQueue> printers;
  Slot<printing::PrintJob> documents;
  Slot<printing::ScannerDevice> scanners;
  // Documents on their way that the print system holds beyond those
  // listed: a busy server's queue is listed up to a limit and counted.
  std::size_t unlisted_active = 0;
  // How many of the newest finished documents were asked for: a few for
  // the queue, more while the history is open.
  std::size_t finished_asked = 0;
  friend bool operator==(const ServiceSnapshot&, const ServiceSnapshot&) = default;
};

}  // namespace vantry
