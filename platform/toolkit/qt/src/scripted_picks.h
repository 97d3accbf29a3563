#pragma once

#include <deque>
#include <mutex>
#include <optional>

#include "toolkit/portal.h"

namespace toolkit_qt::detail {

// Answers queued for the file picker by tests and automation. While one is
// queued, the next pick request takes it instead of opening a dialog.
// Shared between the picker and the automation bridge; safe from any thread.
class ScriptedPicks {
 public:
  void push(toolkit::portal::PickResult answer);
  // Takes the oldest queued answer, if any.
  std::optional<toolkit::portal::PickResult> take();

 private:
  std::mutex mutex_;
  std::deque<toolkit::portal::PickResult> answers_;
};

}  // namespace toolkit_qt::detail
