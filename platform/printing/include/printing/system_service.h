#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "printing/service.h"

namespace printing {

struct SystemServiceOptions {
  // The scheduler to talk to; empty means the one libcups is configured
  // for (CUPS_SERVER, client.conf). A port of 0 means libcups' port.
  std::string cups_host;
  int cups_port = 0;
  // How long discover_driverless browses at most.
  std::chrono::milliseconds browse_limit{3000};
  // How long add_driverless waits for the scheduler to describe a new
  // printer from the printer's own answer.
  std::chrono::milliseconds setup_limit{15000};
};

// The machine's print system: printers, jobs and operations through the
// CUPS scheduler (IPP requests over libcups, one connection per call),
// scanners through libsane, driverless printers through avahi. Safe to
// call from several threads at once.
std::unique_ptr<PrintingService> make_system_service(SystemServiceOptions options = {});

}  // namespace printing
