/*
 * Maps preview state names to the state numbers and window sizes the launcher uses, all from one
 * fixed table. Several names share a number and differ only in the narrow flag, so the same page
 * can be shown at two window sizes. Lookups are linear, exact string comparisons against the
 * table.
 */
#include "preview/preview_states.h"

#include <array>

namespace vantry::preview {

namespace {

// One table row; narrow selects the smaller window for the same page.
struct NamedState {
  const char* name;
  int number;
  bool narrow;
};

constexpr std::array<NamedState, 26> kStates{{
    {"active", 1, false},
    {"attention", 2, false},
    {"empty", 3, false},
    {"narrow", 0, true},
    {"queue", 4, false},
    {"device", 5, false},
    {"discovery", 6, false},
    {"print", 7, false},
    {"print-narrow", 7, true},
    {"print-paused", 18, false},
    {"print-paused-narrow", 18, true},
    {"scan", 8, false},
    {"scan-result", 9, false},
    {"scan-result-narrow", 9, true},
    {"history", 10, false},
    {"diagnostics", 11, false},
    {"service-error", 12, false},
    {"service-error-narrow", 12, true},
    {"scan-running", 13, false},
    {"scan-stack", 14, false},
    {"scan-stack-narrow", 14, true},
    {"scan-recover", 15, false},
    {"scan-quit", 16, false},
    {"login", 17, false},
    {"login-narrow", 17, true},
    {"scan-options", 19, false},
}};

// Returns null for a missing name or one that is not in the table; callers turn that into state 0
// and the wide window.
const NamedState* find(std::optional<std::string_view> name) {
  if (!name) return nullptr;
  for (const auto& state : kStates) {
    if (*name == state.name) return &state;
  }
  return nullptr;
}

}  // namespace

const std::vector<std::string>& state_names() {
  // Built once on first use, keeping table order, and returned by reference after that.
  static const std::vector<std::string> names = [] {
    std::vector<std::string> list;
    for (const auto& state : kStates) list.emplace_back(state.name);
    return list;
  }();
  return names;
}

int state_number(std::optional<std::string_view> name) {
  const NamedState* state = find(name);
  return state ? state->number : 0;
}

toolkit::WindowSize window_size(std::optional<std::string_view> name) {
  const NamedState* state = find(name);
  if (state && state->narrow) return {520, 820};
  return {1280, 800};
}

}  // namespace vantry::preview
