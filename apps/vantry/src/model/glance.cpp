/*
 * Reduces a printer queue to one health value and one condition line, and finds a job's printer in
 * a snapshot. printer_health tests its cases in a fixed order, and the first match wins.
 */
#include "model/glance.h"

#include "model/conditions.h"

namespace vantry {

using printing::QueueState;

PrinterHealth printer_health(const printing::PrinterQueue& printer) {
  // A stopped queue is exempt, so a paused printer that does not answer goes on to the condition
  // and pause checks.
  if (!printer.responded && printer.state != QueueState::stopped) {
    return PrinterHealth::unreachable;
  }
  if (auto condition = conditions::most_important(printer.state_reasons);
      condition && condition->needs_user) {
    return PrinterHealth::attention;
  }
  if (printer.state == QueueState::stopped || !printer.accepting) return PrinterHealth::paused;
  if (printer.state == QueueState::processing) return PrinterHealth::printing;
  // Reached only for a queue that responded, accepts jobs and is not stopped, yet reports an
  // unknown state.
  if (printer.state == QueueState::unknown) return PrinterHealth::unreachable;
  return PrinterHealth::ready;
}

bool needs_user(PrinterHealth health) {
  return health == PrinterHealth::attention || health == PrinterHealth::unreachable ||
         health == PrinterHealth::paused;
}

std::optional<std::string> condition_line(const printing::PrinterQueue& printer) {
  auto condition = conditions::most_important(printer.state_reasons);
  if (!condition) return std::nullopt;
  return condition->short_line;
}

// Searches by queue name in list order. Null means there is no printer list or no printer matches.
const printing::PrinterQueue* printer_of(const ServiceSnapshot& snapshot,
                                         const printing::PrintJob& job) {
  if (!snapshot.printers) return nullptr;
  for (const auto& printer : *snapshot.printers) {
    if (printer.name == job.printer) return &printer;
  }
  return nullptr;
}

}  // namespace vantry
