#pragma once

// Waiting in tests that run a Qt event loop in their own thread: the events
// that make the condition true must keep running while the test waits.

#include <QCoreApplication>
#include <QEventLoop>
#include <chrono>
#include <functional>
#include <thread>

#include "wait.h"

namespace test_support {

// Runs pending events, then rests a little so that the wait does not keep a
// core busy; without an application object it only rests.
inline void run_events_briefly() {
  if (QCoreApplication::instance()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
}

// Waits for a condition while the event loop runs, up to a generous deadline.
inline bool wait_with_events(const std::function<bool()>& condition,
                             std::chrono::milliseconds deadline = std::chrono::seconds(60)) {
  return wait_until(condition, deadline, run_events_briefly);
}

}  // namespace test_support
