#include "pdf/page_order.h"

#include <utility>

namespace pdf {

PageOrder::PageOrder(const PageSink& sink, std::vector<std::size_t> indices)
    : sink_(sink), indices_(std::move(indices)) {}

bool PageOrder::deliver(std::size_t n, PageRecord record, const EncodedImage& image) {
  record.pixels.reset();
  {
    std::lock_guard lock(mutex_);
    if (stopped_) return false;
    if (n != turn_) {
      // Every page before this one is still being worked on: it is written
      // by whoever writes the page just before it.
      Waiting& waiting = waiting_[n];
      waiting.record = std::move(record);
      waiting.image = image;
      waiting.bytes.assign(image.bytes.begin(), image.bytes.end());
      if (image.mask) waiting.mask.assign(image.mask->bytes.begin(), image.mask->bytes.end());
      return true;
    }
  }
  // Nobody else writes while the turn is this page's.
  write(n, record, image);
  for (std::size_t next = n + 1;; ++next) {
    Waiting waiting;
    {
      std::lock_guard lock(mutex_);
      turn_ = next;
      if (stopped_) return false;
      const auto found = waiting_.find(next);
      if (found == waiting_.end()) return true;
      waiting = std::move(found->second);
      waiting_.erase(found);
    }
    waiting.image.bytes = waiting.bytes;
    if (waiting.image.mask) waiting.image.mask->bytes = waiting.mask;
    write(next, waiting.record, waiting.image);
  }
}

void PageOrder::stop() {
  std::lock_guard lock(mutex_);
  stopped_ = true;
  waiting_.clear();
}

bool PageOrder::stopped() const {
  std::lock_guard lock(mutex_);
  return stopped_;
}

void PageOrder::write(std::size_t n, const PageRecord& record, const EncodedImage& image) {
  try {
    sink_(indices_[n], record, image);
  } catch (...) {
    stop();
    throw;
  }
}

}  // namespace pdf
