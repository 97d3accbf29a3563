#pragma once

#include "model/snapshot.h"
#include "printing/service.h"

namespace vantry {

// Reads printers, documents and scanners, once each and in that order;
// when the printers call ran out of time, the documents slot takes its
// error without asking, so a hung print system costs one time limit.
ServiceSnapshot read_snapshot(printing::PrintingService& service);

// The same, keeping the scanners already known instead of asking for them:
// what a change of printers or jobs needs, without the scanner search.
ServiceSnapshot read_snapshot(printing::PrintingService& service,
                              Slot<printing::ScannerDevice> known_scanners);

}  // namespace vantry
