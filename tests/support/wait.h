#pragma once

// Waiting for a condition in tests: a loaded machine may take seconds for
// what an idle one does at once, so the deadline only ends a test that would
// otherwise hang, and nothing waits a fixed time.

#include <chrono>
#include <functional>
#include <thread>

namespace test_support {

// Sleeps briefly between two looks at a condition.
inline void pause_briefly() { std::this_thread::sleep_for(std::chrono::milliseconds(20)); }

// Sleeps `interval` between two looks, for conditions costly to look at
// (a program run, a file read).
inline std::function<void()> every(std::chrono::milliseconds interval) {
  return [interval] { std::this_thread::sleep_for(interval); };
}

// Waits for a condition, doing `between` after each look that found it false
// (by default a 20 ms sleep), up to a generous deadline; returns whether it
// came true.
inline bool wait_until(const std::function<bool()>& condition,
                       std::chrono::milliseconds deadline = std::chrono::seconds(60),
                       const std::function<void()>& between = pause_briefly) {
  const auto end = std::chrono::steady_clock::now() + deadline;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > end) return false;
    between();
  }
  return true;
}

}  // namespace test_support
