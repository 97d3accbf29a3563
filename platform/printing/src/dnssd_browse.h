#pragma once

#include <chrono>
#include <vector>

#include "printing/driverless_uri.h"
#include "printing/service.h"

namespace printing::dnssd {

// Browses DNS-SD for _ipp._tcp and _ipps._tcp printers through the avahi
// daemon and resolves each. Returns when avahi has reported everything it
// knows and every service is resolved, or when `limit` has passed, with
// what was resolved by then. Fails only when avahi cannot be reached.
Result<std::vector<ResolvedService>> browse_printers(std::chrono::milliseconds limit);

}  // namespace printing::dnssd
