#include "model/refresh.h"

namespace vantry {

namespace {

template <typename T>
Slot<T> to_slot(printing::Result<std::vector<T>> result) {
  if (result) return std::move(*result);
  return std::unexpected(std::move(result.error().text));
}

}  // namespace

namespace {

ServiceSnapshot read_print_system(printing::PrintingService& service) {
  auto printers = service.queues();
  // A print system that let the printers list run out of time is not
  // answering; asking it for the documents would hold the refresh for a
  // second time limit before the window could say so.
  auto documents =
      !printers && printers.error().timed_out
          ? printing::Result<std::vector<printing::PrintJob>>(std::unexpected(printers.error()))
          : service.jobs();
  return ServiceSnapshot{to_slot(std::move(printers)), to_slot(std::move(documents)), {}};
}

}  // namespace

ServiceSnapshot read_snapshot(printing::PrintingService& service) {
  auto snapshot = read_print_system(service);
  snapshot.scanners = to_slot(service.scanners());
  return snapshot;
}

ServiceSnapshot read_snapshot(printing::PrintingService& service,
                              Slot<printing::ScannerDevice> known_scanners) {
  auto snapshot = read_print_system(service);
  snapshot.scanners = std::move(known_scanners);
  return snapshot;
}

}  // namespace vantry
