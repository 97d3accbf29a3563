#pragma once

#include <optional>
#include <string>

#include "model/snapshot.h"

// What a glance at a printer or the whole print system should tell: the
// state with a tone the pages colour it by, and whether anyone must act.
namespace vantry {

enum class PrinterHealth { ready, printing, paused, attention, unreachable };

// A printer that did not answer is unreachable (unless the user paused it);
// one with a condition that waits for someone needs attention, even while
// paused, since resuming alone will not help; then paused (stopped or
// refusing documents), printing, ready.
PrinterHealth printer_health(const printing::PrinterQueue& printer);

// Whether the printer waits for the user: attention, unreachable or paused.
bool needs_user(PrinterHealth health);

// The printer's most important condition in a few words ("Out of paper —
// add paper"), when it reports one.
std::optional<std::string> condition_line(const printing::PrinterQueue& printer);

// The printer the job was sent to, when the snapshot lists it.
const printing::PrinterQueue* printer_of(const ServiceSnapshot& snapshot,
                                         const printing::PrintJob& job);

}  // namespace vantry
