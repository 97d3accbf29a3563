#include "scanning/session_keeper.h"

#include <pthread.h>

#include <utility>

#include "scanning/session_files.h"

namespace vantry::scanning {

SessionKeeper::SessionKeeper(std::filesystem::path folder) : folder_(std::move(folder)) {}

SessionKeeper::~SessionKeeper() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  if (worker_.joinable()) worker_.join();
}

void SessionKeeper::keep_page(const ScannedPage& page, bool record_only) {
  post([folder = folder_, page, record_only] { write_page_files(folder, page, record_only); });
}

void SessionKeeper::keep_order(std::vector<std::uint64_t> ids) {
  post([folder = folder_, ids = std::move(ids)] {
    // The order goes first: a crash between the two leaves files that no
    // order lists, never an order that lists removed files.
    write_order(folder, ids);
    remove_pages_except(folder, ids);
  });
}

void SessionKeeper::flush() {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [this] { return tasks_.empty() && !busy_; });
}

void SessionKeeper::post(std::function<void()> task) {
  {
    std::lock_guard lock(mutex_);
    tasks_.push_back(std::move(task));
    // The thread starts with the first write: a run that scans nothing
    // never has it.
    if (!worker_.joinable()) worker_ = std::thread([this] { run(); });
  }
  wake_.notify_one();
}

void SessionKeeper::run() {
  pthread_setname_np(pthread_self(), "orva-keep-pages");
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !tasks_.empty(); });
    if (tasks_.empty()) return;
    auto task = std::move(tasks_.front());
    tasks_.pop_front();
    busy_ = true;
    lock.unlock();
    task();
    lock.lock();
    busy_ = false;
    if (tasks_.empty()) idle_.notify_all();
  }
}

}  // namespace vantry::scanning
