#pragma once

#include <mutex>

#include "ipp_client.h"

namespace printing::cups {

// Learns of changes from the scheduler's own events: one subscription to
// every printer's and job's events, read by pulling (Get-Notifications),
// so nothing listens on a port of ours. Safe from several threads.
class ChangeWatch {
 public:
  ChangeWatch() = default;
  ChangeWatch(const ChangeWatch&) = delete;
  ChangeWatch& operator=(const ChangeWatch&) = delete;
  ~ChangeWatch();

  // Returns whether an event arrived since the previous call; true when the
  // subscription was (re)made, as events before it are unknown.
  Result<bool> poll(const ipp::Endpoint& endpoint);

 private:
  std::mutex mutex_;
  ipp::Endpoint endpoint_;
  int subscription_ = 0;  // 0: none yet
  int next_sequence_ = 1;
};

}  // namespace printing::cups
