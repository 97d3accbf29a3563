#include "operations/laned_runner.h"

namespace vantry {

LanedRunner::LanedRunner() : refresh_(kRefreshThreads), print_system_(kPrintSystemThreads) {}

bool LanedRunner::start(Lane lane, const std::string& thread_name, std::function<void()> job) {
  switch (lane) {
    case Lane::kRefresh:
      return refresh_.start(lane, thread_name, std::move(job));
    case Lane::kPrintSystem:
      return print_system_.start(lane, thread_name, std::move(job));
    case Lane::kOwnThread:
      break;
  }
  return own_threads_.start(lane, thread_name, std::move(job));
}

}  // namespace vantry
