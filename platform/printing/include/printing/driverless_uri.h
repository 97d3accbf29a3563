#pragma once

#include <optional>
#include <string>
#include <vector>

#include "printing/queue_name.h"
#include "printing/records.h"

namespace printing {

// One printer service as DNS-SD resolved it.
struct ResolvedService {
  std::string name;     // service instance name, e.g. "Lobby Printer"
  bool secure = false;  // _ipps._tcp rather than _ipp._tcp
  std::string address;  // "192.0.2.7", "fe80::1%eth0"
  int port = 0;
  std::string resource;             // TXT "rp", e.g. "ipp/print"
  std::optional<std::string> note;  // TXT "note"
};

// The printer's address as the scheduler can reach it without DNS-SD:
// ipp://address:port/resource (ipps for secure services).
std::string driverless_uri(const ResolvedService& service);

// One entry per printer name, sorted by name. A printer that announces
// both services is added by its plain _ipp address: the scheduler may not
// accept the self-signed certificate such printers present on _ipps. An
// IPv4 address is preferred to an IPv6 one.
std::vector<DiscoveredPrinter> discovered_printers(std::vector<ResolvedService> services);

// Whether a queue's device URI reaches the discovered printer: the same
// ipp or ipps address (scheme, host without regard to case, with every
// name of this machine's loopback counting as one, port and path), or a
// dnssd:// address naming the same service instance.
bool reaches(std::string_view device_uri, const DiscoveredPrinter& printer);

// Sets `queue` on each printer that one of the queues already reaches.
void mark_added(std::vector<DiscoveredPrinter>& printers, const std::vector<ExistingQueue>& queues);

}  // namespace printing
