/*
 * Builds a ServiceSnapshot by asking the printing service for printers, then documents, then
 * scanners, turning each Result into a Slot that holds either the list or the error text.
 * read_print_system shares the printer and document steps between both read_snapshot overloads;
 * the second overload skips the scanner search by reusing a slot the caller kept.
 */
#include "model/refresh.h"

#include <algorithm>

#include "model/derived.h"

namespace vantry {

namespace {

template <typename T>
Slot<T> to_slot(printing::Result<std::vector<T>> result) {
  // Only the error's text survives the conversion; other error details such as the time-out flag
  // are dropped, which is why read_print_system checks that flag before converting the printers.
  if (result) return std::move(*result);
  return std::unexpected(std::move(result.error().text));
}

ServiceSnapshot read_print_system(printing::PrintingService& service,
                                  const printing::JobQuery& query) {
  ServiceSnapshot snapshot;
  auto printers = service.queues();
  // A print system that let the printers list run out of time is not
  // answering; asking it for the documents would hold the refresh for a
  // second time limit before the window could say so.
  if (!printers && printers.error().timed_out) {
    snapshot.documents = std::unexpected(printers.error().text);
  } else if (auto listing = service.job_listing(query)) {
    const auto listed = static_cast<std::size_t>(
        std::count_if(listing->jobs.begin(), listing->jobs.end(),
                      [](const printing::PrintJob& job) { return is_active(job.state); }));
    // Subtracts only when the total exceeds the listed active jobs, so a total below the listing
    // gives 0 instead of wrapping: a total of 63 with 50 listed gives 13.
    snapshot.unlisted_active = listing->active_total > listed ? listing->active_total - listed : 0;
    snapshot.finished_asked = query.finished_limit;
    snapshot.documents = std::move(listing->jobs);
  } else {
    snapshot.documents = std::unexpected(std::move(listing.error().text));
  }
  snapshot.printers = to_slot(std::move(printers));
  return snapshot;
}

}  // namespace

printing::JobQuery job_query(bool history_open) {
  // With the history closed 10 finished documents are asked for, with it open 50; up to 50 active
  // ones are listed either way.
  return printing::JobQuery{kActiveListed, history_open ? kHistoryListed : kRecentFinished,
                            history_open};
}

ServiceSnapshot read_snapshot(printing::PrintingService& service, const printing::JobQuery& query) {
  auto snapshot = read_print_system(service, query);
  snapshot.scanners = to_slot(service.scanners());
  return snapshot;
}

ServiceSnapshot read_snapshot(printing::PrintingService& service,
                              Slot<printing::ScannerDevice> known_scanners,
                              const printing::JobQuery& query) {
  auto snapshot = read_print_system(service, query);
  snapshot.scanners = std::move(known_scanners);
  return snapshot;
}

}  // namespace vantry
