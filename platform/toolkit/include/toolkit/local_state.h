#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>

#include "toolkit/wake.h"

namespace toolkit {

// A fraction-of-the-page crop frame; (0, 0, 1, 1) is the whole page.
struct CropSelection {
  double left = 0.0;
  double top = 0.0;
  double right = 1.0;
  double bottom = 1.0;
  friend bool operator==(const CropSelection&, const CropSelection&) = default;
};

// A value cell shared between the root and the widgets that edit it. The
// widgets write it directly; the root reads it when it needs the value.
template <typename T>
class LocalState {
 public:
  explicit LocalState(T initial) : value_(std::move(initial)) {}

  static std::shared_ptr<LocalState> create(T initial) {
    return std::make_shared<LocalState>(std::move(initial));
  }

  T get() const {
    std::lock_guard lock(mutex_);
    return value_;
  }

  std::uint64_t revision() const {
    std::lock_guard lock(mutex_);
    return revision_;
  }

  // Stores the value when the publication is allowed; returns whether it was.
  bool set(T value) {
    if (authorize_publication && !authorize_publication()) return false;
    {
      std::lock_guard lock(mutex_);
      value_ = std::move(value);
      ++revision_;
    }
    wake_.wake();
    return true;
  }

  std::function<bool()> authorize_publication;

 private:
  mutable std::mutex mutex_;
  T value_;
  std::uint64_t revision_ = 0;
  WakeHandle wake_;
};

template <typename T>
using State = std::shared_ptr<LocalState<T>>;

}  // namespace toolkit
