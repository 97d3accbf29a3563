#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "operations/runner.h"

namespace vantry {

// Runs at most `limit` jobs at once, each on a detached thread named after
// the job it is running (the first 15 bytes); jobs beyond the limit wait in
// the order they came. A thread that finds nothing waiting ends, so none is
// left idle. Jobs report their own failures; one that throws anyway ends
// only itself.
class BoundedRunner final : public Runner {
 public:
  explicit BoundedRunner(std::size_t limit);

  // Every job shares the bound, whatever its lane.
  [[nodiscard]] bool start(Lane lane, const std::string& thread_name,
                           std::function<void()> job) override;

  // Returns how many threads run jobs now.
  std::size_t running() const;
  // Returns how many jobs wait for a thread.
  std::size_t waiting() const;

 private:
  struct Job {
    std::string thread_name;
    std::function<void()> run;
  };
  // Shared with the threads, which may outlive the runner.
  struct Shared {
    std::mutex mutex;
    std::deque<Job> waiting;
    std::size_t running = 0;
    std::size_t limit = 1;
  };

  static void work(const std::shared_ptr<Shared>& shared);

  std::shared_ptr<Shared> shared_;
};

}  // namespace vantry
