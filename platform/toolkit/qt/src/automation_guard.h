#pragma once

#include <expected>
#include <string>
#include <type_traits>
#include <utility>

#include "toolkit_qt/automation.h"

namespace toolkit_qt::detail {

template <typename T>
struct AsResult {
  using type = AutomationResult<T>;
};

template <typename T>
struct AsResult<AutomationResult<T>> {
  using type = AutomationResult<T>;
};

// Runs one automation request. Whatever a request throws (a JSON library
// meeting text it cannot handle, an allocation that fails) becomes a failed
// answer, because an exception that leaves a D-Bus slot ends the whole app
// and nothing a client sends may do that.
template <typename Request>
auto guarded(Request&& request) noexcept -> typename AsResult<std::invoke_result_t<Request>>::type {
  using Result = typename AsResult<std::invoke_result_t<Request>>::type;
  try {
    return std::forward<Request>(request)();
  } catch (...) {
    return Result(std::unexpect, AutomationError{AutomationError::Kind::Failed,
                                                 "the request could not be carried out"});
  }
}

}  // namespace toolkit_qt::detail
