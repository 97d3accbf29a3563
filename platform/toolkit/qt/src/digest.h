#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace toolkit_qt::detail {

// Folds values into one 64-bit digest. A digest stands for the values it was
// made from; two different texts colliding is not a practical concern.
class Digest {
 public:
  Digest() = default;
  explicit Digest(std::size_t seed) : value_(seed) {}

  template <typename T>
  Digest& add(const T& value) {
    mix(std::hash<T>{}(value));
    return *this;
  }
  Digest& add(const std::string& text) {
    mix(std::hash<std::string_view>{}(text));
    return *this;
  }
  // Pictures and bound cells count by identity: a new buffer or cell is a
  // new one, whatever it holds.
  Digest& add(const void* pointer) {
    mix(std::hash<const void*>{}(pointer));
    return *this;
  }
  template <typename... T>
  Digest& all(const T&... values) {
    (add(values), ...);
    return *this;
  }
  std::size_t value() const { return value_; }

 private:
  void mix(std::size_t part) {
    value_ ^= part + 0x9e3779b97f4a7c15ULL + (value_ << 6) + (value_ >> 2);
  }
  std::size_t value_ = 0xcbf29ce484222325ULL;
};

}  // namespace toolkit_qt::detail
