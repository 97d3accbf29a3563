#pragma once

#include <functional>
#include <memory>
#include <string>

namespace vantry {

// Which threads a job may take, said by whoever starts it. Jobs that wait on
// the print system share lanes with a bound, so a scheduler that stops
// answering holds a few threads, not one per request; every other job gets a
// thread of its own.
enum class Lane {
  kRefresh,      // the refresh and the watch for changes: one thread for both
  kPrintSystem,  // operations that call the scheduler
  kOwnThread,    // everything else
};

// Starts named background jobs. Production runs each on its own detached
// thread; tests capture the jobs or run them inline.
class Runner {
 public:
  virtual ~Runner() = default;
  // Returns false when the job could not be started; it is then dropped.
  [[nodiscard]] virtual bool start(Lane lane, const std::string& thread_name,
                                   std::function<void()> job) = 0;
};

// Runs each job on a new detached thread named after it (the first 15
// bytes, which is what Linux keeps). Jobs report their own failures; one that
// throws anyway ends its thread, never the process.
class ThreadRunner final : public Runner {
 public:
  [[nodiscard]] bool start(Lane lane, const std::string& thread_name,
                           std::function<void()> job) override;
};

// Returns the runner the application uses: jobs that wait on the print
// system share a few threads by their lane (see LanedRunner), every other
// job gets its own.
std::shared_ptr<Runner> make_thread_runner();

}  // namespace vantry
