/*
 * Starts each job on a detached thread named after it, and returns a LanedRunner as the
 * application's runner.
 */
#include "operations/runner.h"

#include <pthread.h>

#include <system_error>
#include <thread>

#include "operations/laned_runner.h"

namespace vantry {

bool ThreadRunner::start(Lane, const std::string& thread_name, std::function<void()> job) {
  try {
    // Linux keeps at most 15 bytes of a thread name plus its terminator, so a longer name is cut
    // first.
    std::thread worker([name = thread_name.substr(0, 15), job = std::move(job)] {
      pthread_setname_np(pthread_self(), name.c_str());
      try {
        job();
      } catch (...) {
        // The job's own handler reports; nothing is left to tell anyone.
      }
    });
    worker.detach();
    return true;
  } catch (const std::system_error&) {
    return false;
  }
}

std::shared_ptr<Runner> make_thread_runner() { return std::make_shared<LanedRunner>(); }

}  // namespace vantry
