#pragma once

#include <memory>
#include <optional>

#include "model/snapshot.h"
#include "operations/runner.h"
#include "printing/service.h"
#include "toolkit/channel.h"

namespace vantry {

// Starts "orva-vantry-refresh", which sends one snapshot on a channel of its
// own. Returns the receiving end, or nothing when the thread did not start.
std::optional<toolkit::Receiver<ServiceSnapshot>> start_refresh_thread(
    Runner& runner, std::shared_ptr<printing::PrintingService> service);

}  // namespace vantry
