#include "operations/laned_runner.h"

#include <algorithm>
#include <array>

namespace vantry {

namespace {

// The jobs that call the scheduler (discovery too: it asks which printers
// are already added).
constexpr std::array<std::string_view, 10> kPrintSystemJobs = {
    "orva-printer-discovery", "orva-add-printer",     "orva-default-printer", "orva-toggle-printer",
    "orva-cancel-print-job",  "orva-retry-print-job", "orva-print-document",  "orva-hold-print-job",
    "orva-release-print-job", "orva-print-test-page",
};

}  // namespace

Lane lane_of(std::string_view thread_name) {
  // The watch shares the refresh lane: a print system that stops answering
  // holds one thread for both.
  if (thread_name == "orva-vantry-refresh" || thread_name == "orva-vantry-watch")
    return Lane::kRefresh;
  if (std::ranges::find(kPrintSystemJobs, thread_name) != kPrintSystemJobs.end())
    return Lane::kPrintSystem;
  return Lane::kOwnThread;
}

LanedRunner::LanedRunner() : refresh_(kRefreshThreads), print_system_(kPrintSystemThreads) {}

bool LanedRunner::start(const std::string& thread_name, std::function<void()> job) {
  switch (lane_of(thread_name)) {
    case Lane::kRefresh:
      return refresh_.start(thread_name, std::move(job));
    case Lane::kPrintSystem:
      return print_system_.start(thread_name, std::move(job));
    case Lane::kOwnThread:
      break;
  }
  return own_threads_.start(thread_name, std::move(job));
}

}  // namespace vantry
