#pragma once

#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

#include "toolkit/wake.h"

namespace toolkit {

namespace detail {

template <typename T>
struct ChannelCore {
  std::mutex mutex;
  std::deque<T> items;
  std::size_t senders = 0;
  bool receiver_alive = true;
  std::size_t capacity = 0;  // 0: unbounded
};

}  // namespace detail

// The sending end of a channel. Copies share the channel; the receiver sees
// the channel closed once every copy is gone.
template <typename T>
class Sender {
 public:
  explicit Sender(std::shared_ptr<detail::ChannelCore<T>> core) : core_(std::move(core)) {
    std::lock_guard lock(core_->mutex);
    ++core_->senders;
  }
  Sender(const Sender& other) : Sender(other.core_) {}
  Sender(Sender&& other) noexcept = default;
  Sender& operator=(const Sender& other) {
    if (this != &other) {
      Sender copy(other);
      std::swap(core_, copy.core_);
    }
    return *this;
  }
  Sender& operator=(Sender&& other) noexcept {
    if (this != &other) {
      release();
      core_ = std::move(other.core_);
    }
    return *this;
  }
  ~Sender() { release(); }

  // Returns false when the receiver is gone (or a one-result channel already
  // holds its result); the value is then dropped.
  bool send(T value) const {
    {
      std::lock_guard lock(core_->mutex);
      if (!core_->receiver_alive) return false;
      if (core_->capacity != 0 && core_->items.size() >= core_->capacity) return false;
      core_->items.push_back(std::move(value));
    }
    wake_interface();
    return true;
  }

  // Returns whether the receiver still exists, so that work whose result
  // nobody would read can be skipped.
  bool wanted() const {
    std::lock_guard lock(core_->mutex);
    return core_->receiver_alive;
  }

 private:
  void release() {
    if (!core_) return;
    {
      std::lock_guard lock(core_->mutex);
      --core_->senders;
    }
    // A vanished sender is news for the receiver too.
    wake_interface();
    core_.reset();
  }

  std::shared_ptr<detail::ChannelCore<T>> core_;
};

// What a poll of a receiver found.
enum class PollState { Empty, Ready, Closed };

template <typename T>
class Receiver {
 public:
  explicit Receiver(std::shared_ptr<detail::ChannelCore<T>> core) : core_(std::move(core)) {}
  Receiver(const Receiver&) = delete;
  Receiver& operator=(const Receiver&) = delete;
  Receiver(Receiver&&) noexcept = default;
  Receiver& operator=(Receiver&& other) noexcept {
    if (this != &other) {
      close();
      core_ = std::move(other.core_);
    }
    return *this;
  }
  ~Receiver() { close(); }

  // Takes one value without waiting.
  std::optional<T> try_recv() {
    std::lock_guard lock(core_->mutex);
    if (core_->items.empty()) return std::nullopt;
    std::optional<T> value(std::in_place, std::move(core_->items.front()));
    core_->items.pop_front();
    return value;
  }

  // True when nothing is queued and every sender is gone.
  bool is_closed() const {
    std::lock_guard lock(core_->mutex);
    return core_->items.empty() && core_->senders == 0;
  }

 private:
  void close() {
    if (!core_) return;
    std::lock_guard lock(core_->mutex);
    core_->receiver_alive = false;
    core_->items.clear();
  }

  std::shared_ptr<detail::ChannelCore<T>> core_;
};

template <typename T>
struct ChannelPair {
  Sender<T> sender;
  Receiver<T> receiver;
};

// Makes an unbounded multi-producer channel.
template <typename T>
ChannelPair<T> channel() {
  auto core = std::make_shared<detail::ChannelCore<T>>();
  return {Sender<T>(core), Receiver<T>(core)};
}

// Makes a channel that holds at most one result.
template <typename T>
ChannelPair<T> one_result_channel() {
  auto core = std::make_shared<detail::ChannelCore<T>>();
  core->capacity = 1;
  return {Sender<T>(core), Receiver<T>(core)};
}

}  // namespace toolkit
