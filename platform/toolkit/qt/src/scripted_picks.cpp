/*
 * Keeps at most one scripted file-picker answer behind a mutex. push stores it with the time it
 * was given, then calls the listener outside the lock; take hands it to one picker whose mode fits
 * and drops it after kLifetime; forget drops it at once.
 */
#include "scripted_picks.h"

namespace toolkit_qt::detail {

namespace {

// kAny fits either mode; kOpen and kSave each fit only their own mode.
bool fits(PickerKind kind, toolkit::portal::PickRequest::Mode mode) {
  using Mode = toolkit::portal::PickRequest::Mode;
  switch (kind) {
    case PickerKind::kOpen:
      return mode == Mode::Open;
    case PickerKind::kSave:
      return mode == Mode::Save;
    case PickerKind::kAny:
      break;
  }
  return true;
}

}  // namespace

void ScriptedPicks::push(PickerKind kind, toolkit::portal::PickResult answer) {
  std::function<void()> listener;
  {
    std::lock_guard lock(mutex_);
    waiting_ = Waiting{kind, std::move(answer), now_()};
    listener = listener_;
  }
  if (listener) listener();
}

std::optional<toolkit::portal::PickResult> ScriptedPicks::take(
    toolkit::portal::PickRequest::Mode mode) {
  std::lock_guard lock(mutex_);
  if (!waiting_) return std::nullopt;
  if (now_() - waiting_->since > kLifetime) {
    waiting_.reset();
    return std::nullopt;
  }
  // Age is checked before kind, so an expired answer goes even when the mode does not fit, while a
  // fresh answer of the other kind stays waiting.
  if (!fits(waiting_->kind, mode)) return std::nullopt;
  std::optional<toolkit::portal::PickResult> answer(std::move(waiting_->answer));
  waiting_.reset();
  return answer;
}

void ScriptedPicks::forget() {
  std::lock_guard lock(mutex_);
  waiting_.reset();
}

void ScriptedPicks::set_listener(std::function<void()> listener) {
  std::lock_guard lock(mutex_);
  listener_ = std::move(listener);
}

}  // namespace toolkit_qt::detail
