#include "toolkit/wake.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

namespace toolkit {
namespace {

// An owner of the hook that is destroyed right after clearing it, as the
// window's host is; a wake that still ran its hook afterwards would touch
// freed memory (the sanitizer build reports it).
struct Owner {
  std::atomic<int> wakes{0};
  void on_wake() {
    std::this_thread::sleep_for(std::chrono::microseconds(50));
    wakes.fetch_add(1);
  }
};

TEST(Wake, ClearingTheHookWaitsForWakesUnderWay) {
  for (int round = 0; round < 20; ++round) {
    auto owner = std::make_unique<Owner>();
    set_wake_hook([raw = owner.get()] { raw->on_wake(); });
    std::atomic<bool> stop{false};
    std::thread waker([&stop] {
      while (!stop.load()) wake_interface();
    });
    while (owner->wakes.load() == 0) std::this_thread::yield();
    set_wake_hook(nullptr);
    const int seen = owner->wakes.load();
    owner.reset();
    stop = true;
    waker.join();
    EXPECT_GT(seen, 0);
  }
}

TEST(Wake, WithoutAHookNothingHappens) {
  set_wake_hook(nullptr);
  wake_interface();
  SUCCEED();
}

}  // namespace
}  // namespace toolkit
