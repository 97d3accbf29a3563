#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "messages/scanned_page.h"

namespace vantry::scanning {

// Keeps the unsaved pages in the session folder as they arrive and change.
// Writes run on one thread of their own ("orva-keep-pages") in the order
// they were asked for, so a later order or edit is never overwritten by an
// earlier one and the interface thread never waits on the disk.
class SessionKeeper {
 public:
  explicit SessionKeeper(std::filesystem::path folder);
  ~SessionKeeper();
  SessionKeeper(const SessionKeeper&) = delete;
  SessionKeeper& operator=(const SessionKeeper&) = delete;

  const std::filesystem::path& folder() const { return folder_; }

  // Writes a page's image and record (the page shares its buffers, so this
  // copies nothing large).
  void keep_page(const ScannedPage& page, bool record_only = false);
  // Writes the order of the unsaved pages and removes the files of every
  // page no longer listed; an empty list leaves an empty folder.
  void keep_order(std::vector<std::uint64_t> ids);
  // Waits until every write asked for so far is done; for tests and for a
  // clean end.
  void flush();

 private:
  void post(std::function<void()> task);
  void run();

  std::filesystem::path folder_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::deque<std::function<void()>> tasks_;
  bool busy_ = false;
  bool stopping_ = false;
  std::thread worker_;
};

}  // namespace vantry::scanning
