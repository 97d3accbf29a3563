#pragma once

#include <expected>
#include <string>
#include <vector>

#include "printing/records.h"

namespace vantry {

template <typename T>
using Slot = std::expected<std::vector<T>, std::string>;

// The printers, documents and scanners exactly as the print system last
// reported them; each kind arrives or fails on its own.
struct ServiceSnapshot {
  Slot<printing::PrinterQueue> printers;
  Slot<printing::PrintJob> documents;
  Slot<printing::ScannerDevice> scanners;
  friend bool operator==(const ServiceSnapshot&, const ServiceSnapshot&) = default;
};

}  // namespace vantry
