#pragma once

#include <chrono>
#include <functional>
#include <mutex>
#include <optional>

#include "toolkit/portal.h"

namespace toolkit_qt::detail {

// Which pickers a scripted answer is for.
enum class PickerKind { kAny, kOpen, kSave };

// An answer given by a test or an automation client for the file picker.
// It is for the next picker of the kind it names, one at a time: a new
// answer takes the place of one still waiting. It waits at most
// kLifetime, and the page it was given on must still be shown (forget is
// called when the page changes), so that an answer nobody used never
// decides a picker the user opens later. Safe from any thread.
class ScriptedPicks {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr std::chrono::seconds kLifetime{30};

  explicit ScriptedPicks(std::function<Clock::time_point()> now = &Clock::now)
      : now_(std::move(now)) {}

  // Keeps the answer for the next picker of `kind`, then tells the
  // listener (outside the lock), so that a picker already open can take it.
  void push(PickerKind kind, toolkit::portal::PickResult answer);
  // Takes the waiting answer when it is for a picker of `mode` and has not
  // expired; an expired one is dropped.
  std::optional<toolkit::portal::PickResult> take(toolkit::portal::PickRequest::Mode mode);
  // Drops the waiting answer.
  void forget();
  void set_listener(std::function<void()> listener);

 private:
  struct Waiting {
    PickerKind kind = PickerKind::kAny;
    toolkit::portal::PickResult answer;
    Clock::time_point since;
  };

  std::function<Clock::time_point()> now_;
  std::mutex mutex_;
  std::optional<Waiting> waiting_;
  std::function<void()> listener_;
};

}  // namespace toolkit_qt::detail
