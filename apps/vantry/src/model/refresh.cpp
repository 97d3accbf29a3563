#include "model/refresh.h"

namespace vantry {

namespace {

template <typename T>
Slot<T> to_slot(printing::Result<std::vector<T>> result) {
  if (result) return std::move(*result);
  return std::unexpected(std::move(result.error().text));
}

}  // namespace

ServiceSnapshot read_snapshot(printing::PrintingService& service) {
  ServiceSnapshot snapshot{to_slot(service.queues()), to_slot(service.jobs()), {}};
  snapshot.scanners = to_slot(service.scanners());
  return snapshot;
}

}  // namespace vantry
