#include "pdf/page_compression.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

#include "pdf/image_encoding.h"

namespace pdf {

namespace {

// Gives the record of a page, pixels included, or nothing to stop the work.
using PageSource = std::function<std::optional<PageRecord>(std::size_t index)>;

// Pages are taken in input order from a shared counter; a compressed page
// then waits for its turn at the sink. Every earlier page is already taken
// by a running worker, so the wait always ends. A worker holds one page at
// a time, from its source to the end of its turn at the sink.
class Pipeline {
 public:
  Pipeline(std::vector<std::size_t> jobs, Quality quality, const PageSink& sink, PageSource source)
      : quality_(quality), sink_(sink), source_(std::move(source)), jobs_(std::move(jobs)) {}

  std::size_t job_count() const { return jobs_.size(); }

  // Runs one worker until no page is left or the work failed.
  void work() noexcept {
    try {
      PageEncoder encoder;
      for (std::size_t job = next_job_++; job < jobs_.size(); job = next_job_++) {
        std::optional<PageRecord> record = source_(jobs_[job]);
        if (!record || !is_usable(*record)) return stop();
        const EncodedImage image = encoder.encode(*record, quality_);
        if (!wait_for_turn(job)) return;
        sink_(jobs_[job], *record, image);
        record.reset();  // before waiting for the next page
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

  Quality quality_;
  const PageSink& sink_;
  PageSource source_;
  std::vector<std::size_t> jobs_;  // indices of the pages to write
  std::atomic<std::size_t> next_job_ = 0;
  std::mutex mutex_;
  std::condition_variable turn_changed_;
  std::size_t turn_ = 0;  // the job whose stream goes to the sink next
  std::exception_ptr failure_;
  bool stopped_ = false;
};

// The given record with its text layer filled in by `prepare`; the pixels
// and the size stay those given.
std::optional<PageRecord> prepared(const PageRecord& given, std::size_t index,
                                   const PagePreparer& prepare) {
  if (!prepare) return given;
  PageRecord page = given;
  if (!prepare(index, page)) return std::nullopt;
  page.pixels = given.pixels;
  page.width = given.width;
  page.height = given.height;
  page.layout = given.layout;
  page.dpi = given.dpi;
  return page;
}

bool run_pipeline(Pipeline& pipeline, std::size_t job_count, unsigned threads) {
  const std::size_t wanted = std::min<std::size_t>(std::max(threads, 1u), job_count);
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

}  // namespace

bool compress_pages(std::span<const PageRecord> records, unsigned threads, Quality quality,
                    const PageSink& sink, const PagePreparer& prepare) {
  std::vector<std::size_t> jobs;
  for (std::size_t i = 0; i < records.size(); ++i) {
    if (is_usable(records[i])) jobs.push_back(i);
  }
  const std::size_t job_count = jobs.size();
  Pipeline pipeline(std::move(jobs), quality, sink,
                    [&](std::size_t index) { return prepared(records[index], index, prepare); });
  return run_pipeline(pipeline, job_count, threads);
}

bool compress_loaded_pages(std::size_t count, unsigned threads, Quality quality,
                           const PageSink& sink, const PageLoader& load) {
  std::vector<std::size_t> jobs(count);
  for (std::size_t i = 0; i < count; ++i) jobs[i] = i;
  Pipeline pipeline(std::move(jobs), quality, sink, load);
  return run_pipeline(pipeline, count, threads);
}

}  // namespace pdf
