#include "pdf/page_compression.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "pdf/deflate.h"
#include "pdf/image_rows.h"
#include "pdf/scratch_buffer.h"

namespace pdf {

namespace {

// Pages are taken in input order from a shared counter; a compressed page
// then waits for its turn at the sink. Every earlier page is already taken
// by a running worker, so the wait always ends.
class Pipeline {
 public:
  Pipeline(std::span<const PageRecord> records, const PageSink& sink) : records_(records), sink_(sink) {
    for (std::size_t i = 0; i < records.size(); ++i) {
      if (is_usable(records[i])) jobs_.push_back(i);
    }
  }

  std::size_t job_count() const { return jobs_.size(); }

  // Runs one worker until no page is left or the work failed.
  void work() noexcept {
    try {
      ZlibCompressor compressor;
      ScratchBuffer rows;
      for (std::size_t job = next_job_++; job < jobs_.size(); job = next_job_++) {
        const PageRecord& record = records_[jobs_[job]];
        const ImageKind kind = classify_pixels(record);
        const EncodedImage image{kind, compressor.compress(predicted_rows(record, kind, rows))};
        if (!wait_for_turn(job)) return;
        sink_(jobs_[job], image);
        pass_turn();
      }
    } catch (...) {
      fail(std::current_exception());
    }
  }

  void rethrow_failure() const {
    if (failure_) std::rethrow_exception(failure_);
  }

 private:
  bool wait_for_turn(std::size_t job) {
    std::unique_lock lock(mutex_);
    turn_changed_.wait(lock, [&] { return turn_ == job || failure_; });
    return !failure_;
  }

  void pass_turn() {
    {
      std::lock_guard lock(mutex_);
      ++turn_;
    }
    turn_changed_.notify_all();
  }

  void fail(std::exception_ptr failure) {
    {
      std::lock_guard lock(mutex_);
      if (!failure_) failure_ = std::move(failure);
    }
    turn_changed_.notify_all();
  }

  std::span<const PageRecord> records_;
  const PageSink& sink_;
  std::vector<std::size_t> jobs_;  // indices of the usable records
  std::atomic<std::size_t> next_job_ = 0;
  std::mutex mutex_;
  std::condition_variable turn_changed_;
  std::size_t turn_ = 0;  // the job whose stream goes to the sink next
  std::exception_ptr failure_;
};

}  // namespace

void compress_pages(std::span<const PageRecord> records, unsigned threads, const PageSink& sink) {
  Pipeline pipeline(records, sink);
  const std::size_t wanted = std::min<std::size_t>(std::max(threads, 1u), pipeline.job_count());
  std::vector<std::jthread> helpers;
  for (std::size_t i = 1; i < wanted; ++i) {
    try {
      helpers.emplace_back([&pipeline] { pipeline.work(); });
    } catch (const std::system_error&) {
      break;  // fewer threads only make the build slower
    }
  }
  pipeline.work();
  helpers.clear();  // joins
  pipeline.rethrow_failure();
}

}  // namespace pdf
