#pragma once

#include <cstddef>

#include "operations/bounded_runner.h"
#include "operations/runner.h"

namespace vantry {

// The most threads that wait on the print system at once: one refresh and
// this many operations, whatever the number of requests.
inline constexpr std::size_t kRefreshThreads = 1;
inline constexpr std::size_t kPrintSystemThreads = 4;

// Routes each job to the lane its starter named. A refresh queued behind another sees its
// receiver replaced and skips its work, so only the latest one reads the
// print system.
class LanedRunner final : public Runner {
 public:
  LanedRunner();

  [[nodiscard]] bool start(Lane lane, const std::string& thread_name,
                           std::function<void()> job) override;

  const BoundedRunner& refresh_lane() const { return refresh_; }
  const BoundedRunner& print_system_lane() const { return print_system_; }

 private:
  BoundedRunner refresh_;
  BoundedRunner print_system_;
  ThreadRunner own_threads_;
};

}  // namespace vantry
