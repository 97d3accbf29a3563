#pragma once

#include <exception>
#include <optional>
#include <system_error>
#include <thread>

namespace pdf {

// Runs `look` on a thread of its own while `compress` runs on this one, and
// gives what `look` returned; without a thread to spare the two run one
// after the other. An exception in `look` comes out here, after both ended.
template <typename Look, typename Compress>
bool look_beside(const Look& look, const Compress& compress) {
  bool looked = false;
  std::exception_ptr failure;
  const auto task = [&] {
    try {
      looked = look();
    } catch (...) {
      failure = std::current_exception();
    }
  };
  {
    std::optional<std::jthread> beside;
    try {
      beside.emplace(task);
    } catch (const std::system_error&) {
      task();
    }
    compress();
  }  // joins
  if (failure) std::rethrow_exception(failure);
  return looked;
}

}  // namespace pdf
