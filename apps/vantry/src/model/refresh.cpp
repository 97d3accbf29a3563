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

std::optional<toolkit::Receiver<ServiceSnapshot>> start_refresh_thread(
    Runner& runner, std::shared_ptr<printing::PrintingService> service) {
  auto [sender, receiver] = toolkit::one_result_channel<ServiceSnapshot>();
  const bool started = runner.start("orva-vantry-refresh", [sender = std::move(sender), service] {
    sender.send(read_snapshot(*service));
  });
  if (!started) return std::nullopt;
  return std::move(receiver);
}

}  // namespace vantry
