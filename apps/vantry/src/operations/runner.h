#pragma once

#include <functional>
#include <memory>
#include <string>

namespace vantry {

// Starts named background jobs. Production runs each on its own detached
// thread; tests capture the jobs or run them inline.
class Runner {
 public:
  virtual ~Runner() = default;
  // Returns false when the job could not be started; it is then dropped.
  [[nodiscard]] virtual bool start(const std::string& thread_name, std::function<void()> job) = 0;
};

// Runs each job on a new detached thread named after it (the first 15
// bytes, which is what Linux keeps). Jobs report their own failures; one that
// throws anyway ends its thread, never the process.
class ThreadRunner final : public Runner {
 public:
  [[nodiscard]] bool start(const std::string& thread_name, std::function<void()> job) override;
};

// Returns the runner the application uses: jobs that wait on the print
// system share a few threads (see LanedRunner), every other job gets its
// own.
std::shared_ptr<Runner> make_thread_runner();

}  // namespace vantry
