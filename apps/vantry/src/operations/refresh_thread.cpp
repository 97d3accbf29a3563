#include "operations/refresh_thread.h"

#include <exception>

#include "model/refresh.h"

namespace vantry {

namespace {

// Every kind failed: what a refresh gives when the print system could not be
// read at all, so the window shows the unavailable-information card instead
// of waiting for ever.
ServiceSnapshot unreadable_snapshot() {
  const auto failed = std::unexpected(std::string("the print system could not be read"));
  return ServiceSnapshot{failed, failed, failed};
}

}  // namespace

std::optional<toolkit::Receiver<ServiceSnapshot>> start_refresh_thread(
    Runner& runner, std::shared_ptr<printing::PrintingService> service,
    std::optional<Slot<printing::ScannerDevice>> known_scanners, printing::JobQuery query) {
  auto [sender, receiver] = toolkit::one_result_channel<ServiceSnapshot>();
  const bool started = runner.start(
      Lane::kRefresh, "orva-vantry-refresh",
      [sender = std::move(sender), service, known = std::move(known_scanners), query]() mutable {
        // A newer refresh replaced this one while it waited for a thread.
        if (!sender.wanted()) return;
        try {
          sender.send(known ? read_snapshot(*service, std::move(*known), query)
                            : read_snapshot(*service, query));
        } catch (const std::exception&) {
          sender.send(unreadable_snapshot());
        }
      });
  if (!started) return std::nullopt;
  return std::move(receiver);
}

std::optional<toolkit::Receiver<ChangeNews>> start_watch_thread(
    Runner& runner, std::shared_ptr<printing::PrintingService> service) {
  auto [sender, receiver] = toolkit::one_result_channel<ChangeNews>();
  const bool started =
      runner.start(Lane::kRefresh, "orva-vantry-watch", [sender = std::move(sender), service] {
        if (!sender.wanted()) return;
        try {
          auto news = service->poll_changes();
          sender.send(!news ? ChangeNews::unknown
                            : (*news ? ChangeNews::changed : ChangeNews::unchanged));
        } catch (const std::exception&) {
          sender.send(ChangeNews::unknown);
        }
      });
  if (!started) return std::nullopt;
  return std::move(receiver);
}

}  // namespace vantry
