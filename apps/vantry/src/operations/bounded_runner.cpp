#include "operations/bounded_runner.h"

#include <pthread.h>

#include <algorithm>
#include <system_error>
#include <thread>

namespace vantry {

BoundedRunner::BoundedRunner(std::size_t limit) : shared_(std::make_shared<Shared>()) {
  shared_->limit = std::max<std::size_t>(limit, 1);
}

bool BoundedRunner::start(Lane, const std::string& thread_name, std::function<void()> job) {
  std::lock_guard lock(shared_->mutex);
  shared_->waiting.push_back(Job{thread_name.substr(0, 15), std::move(job)});
  if (shared_->running >= shared_->limit) return true;
  // The thread is made under the lock, so on failure the job just queued is
  // still the last one and can be taken back.
  try {
    std::thread([shared = shared_] { work(shared); }).detach();
  } catch (const std::system_error&) {
    shared_->waiting.pop_back();
    return false;
  }
  ++shared_->running;
  return true;
}

void BoundedRunner::work(const std::shared_ptr<Shared>& shared) {
  for (;;) {
    Job job;
    {
      std::lock_guard lock(shared->mutex);
      if (shared->waiting.empty()) {
        --shared->running;
        return;
      }
      job = std::move(shared->waiting.front());
      shared->waiting.pop_front();
    }
    pthread_setname_np(pthread_self(), job.thread_name.c_str());
    try {
      job.run();
    } catch (...) {
      // The job's own handler reports; nothing is left to tell anyone.
    }
  }
}

std::size_t BoundedRunner::running() const {
  std::lock_guard lock(shared_->mutex);
  return shared_->running;
}

std::size_t BoundedRunner::waiting() const {
  std::lock_guard lock(shared_->mutex);
  return shared_->waiting.size();
}

}  // namespace vantry
