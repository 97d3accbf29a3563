#include "pdf/page_compression.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

#include "pdf/image_encoding.h"

namespace pdf {

namespace {

// Pages are taken in input order from a shared counter; a compressed page
// then waits for its turn at the sink. Every earlier page is already taken
// by a running worker, so the wait always ends.
class Pipeline {
 public:
  Pipeline(std::span<const PageRecord> records, Quality quality, const PageSink& sink,
           const PagePreparer& prepare)
      : records_(records), quality_(quality), sink_(sink), prepare_(prepare) {
    for (std::size_t i = 0; i < records.size(); ++i) {
      if (is_usable(records[i])) jobs_.push_back(i);
    }
  }

  std::size_t job_count() const { return jobs_.size(); }

  // Runs one worker until no page is left or the work failed.
  void work() noexcept {
    try {
      PageEncoder encoder;
      for (std::size_t job = next_job_++; job < jobs_.size(); job = next_job_++) {
        const std::optional<PageRecord> record = prepared(jobs_[job]);
        if (!record) return stop();
        const EncodedImage image = encoder.encode(*record, quality_);
        if (!wait_for_turn(job)) return;
        sink_(jobs_[job], *record, image);
        pass_turn();
      }
    } catch (...) {
      fail(std::current_exception());
    }
  }

  // Returns false when the preparer stopped the work.
  bool finish() const {
    if (failure_) std::rethrow_exception(failure_);
    return !stopped_;
  }

 private:
  std::optional<PageRecord> prepared(std::size_t index) const {
    const PageRecord& given = records_[index];
    if (!prepare_) return given;
    PageRecord page = given;
    if (!prepare_(index, page)) return std::nullopt;
    page.pixels = given.pixels;
    page.width = given.width;
    page.height = given.height;
    page.layout = given.layout;
    page.dpi = given.dpi;
    return page;
  }

  void stop() {
    {
      std::lock_guard lock(mutex_);
      stopped_ = true;
    }
    turn_changed_.notify_all();
  }

  bool wait_for_turn(std::size_t job) {
    std::unique_lock lock(mutex_);
    turn_changed_.wait(lock, [&] { return turn_ == job || failure_ || stopped_; });
    return !failure_ && !stopped_;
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
  Quality quality_;
  const PageSink& sink_;
  const PagePreparer& prepare_;
  std::vector<std::size_t> jobs_;  // indices of the usable records
  std::atomic<std::size_t> next_job_ = 0;
  std::mutex mutex_;
  std::condition_variable turn_changed_;
  std::size_t turn_ = 0;  // the job whose stream goes to the sink next
  std::exception_ptr failure_;
  bool stopped_ = false;
};

}  // namespace

bool compress_pages(std::span<const PageRecord> records, unsigned threads, Quality quality,
                    const PageSink& sink, const PagePreparer& prepare) {
  Pipeline pipeline(records, quality, sink, prepare);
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
  return pipeline.finish();
}

}  // namespace pdf
