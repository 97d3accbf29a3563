#pragma once

#include "model/snapshot.h"
#include "printing/service.h"

namespace vantry {

// What the pages show of the documents: the queue lists up to
// kActiveListed on their way (and counts the rest) and the newest
// kRecentFinished that ended; the history, while open, the newest
// kHistoryListed.
inline constexpr std::size_t kActiveListed = 50;
inline constexpr std::size_t kRecentFinished = 10;
inline constexpr std::size_t kHistoryListed = 50;

// Returns what a refresh asks about documents.
printing::JobQuery job_query(bool history_open);

// Reads printers, documents and scanners, once each and in that order;
// when the printers call ran out of time, the documents slot takes its
// error without asking, so a hung print system costs one time limit.
ServiceSnapshot read_snapshot(printing::PrintingService& service,
                              const printing::JobQuery& query = job_query(false));

// The same, keeping the scanners already known instead of asking for them:
// what a change of printers or jobs needs, without the scanner search.
ServiceSnapshot read_snapshot(printing::PrintingService& service,
                              Slot<printing::ScannerDevice> known_scanners,
                              const printing::JobQuery& query = job_query(false));

}  // namespace vantry
