#include "scripted_picks.h"

namespace toolkit_qt::detail {

void ScriptedPicks::push(toolkit::portal::PickResult answer) {
  std::lock_guard lock(mutex_);
  answers_.push_back(std::move(answer));
}

std::optional<toolkit::portal::PickResult> ScriptedPicks::take() {
  std::lock_guard lock(mutex_);
  if (answers_.empty()) return std::nullopt;
  std::optional<toolkit::portal::PickResult> answer(std::move(answers_.front()));
  answers_.pop_front();
  return answer;
}

}  // namespace toolkit_qt::detail
