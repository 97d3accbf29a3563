#pragma once

#include <memory>
#include <optional>

#include "model/refresh.h"
#include "model/snapshot.h"
#include "operations/runner.h"
#include "printing/service.h"
#include "toolkit/channel.h"

namespace vantry {

// Starts "orva-vantry-refresh", which sends one snapshot on a channel of its
// own. Returns the receiving end, or nothing when the thread did not start.
// With `known_scanners` the scanners are not searched again; `query` says
// which documents to read.
std::optional<toolkit::Receiver<ServiceSnapshot>> start_refresh_thread(
    Runner& runner, std::shared_ptr<printing::PrintingService> service,
    std::optional<Slot<printing::ScannerDevice>> known_scanners = std::nullopt,
    printing::JobQuery query = job_query(false));

// Whether the print system reported a change since it was last asked.
enum class ChangeNews { changed, unchanged, unknown };

// Starts "orva-vantry-watch", which asks the print system once whether
// anything changed. Returns the receiving end, or nothing when the thread
// did not start.
std::optional<toolkit::Receiver<ChangeNews>> start_watch_thread(
    Runner& runner, std::shared_ptr<printing::PrintingService> service);

}  // namespace vantry
