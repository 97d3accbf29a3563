#pragma once

#include "model/snapshot.h"
#include "printing/service.h"

namespace vantry {

// Reads printers, documents and scanners, once each and in that order.
ServiceSnapshot read_snapshot(printing::PrintingService& service);

}  // namespace vantry
