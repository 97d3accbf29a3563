#include "pdf/page_compression.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

#include "pdf/image_encoding.h"
#include "pdf/run_beside.h"

namespace pdf {

namespace {

// Gives the record of a page, pixels included, or nothing to stop the work.
using PageSource = std::function<std::optional<PageRecord>(std::size_t index)>;

// The text layer of `record` as `prepare` fills it in on a thread of its
// own while `compress` runs on this one; nothing when the preparer stopped
// the work. Without a thread to spare the two run one after the other.
template <typename Compress>
std::optional<PageRecord> prepare_beside(const PagePreparer& prepare, std::size_t index,
                                         const PageRecord& record, const Compress& compress) {
  if (!prepare) {
    compress();
    return record;
  }
  PageRecord page = record;
  const bool prepared = look_beside([&] { return prepare(index, page); }, compress);
  if (!prepared) return std::nullopt;
  page.pixels = record.pixels;
  page.width = record.width;
  page.height = record.height;
  page.layout = record.layout;
  page.dpi = record.dpi;
  return page;
}

// Pages are taken in input order from a shared counter; each worker loads
// a page, compresses it while its text layer is prepared beside, and hands
// it on in any order. A worker holds one picture at a time, from its source
// until it is compressed and prepared.
class Pipeline {
 public:
  Pipeline(std::vector<std::size_t> jobs, Quality quality, const PageSink& sink, PageSource source,
           const PagePreparer& prepare)
      : quality_(quality),
        source_(std::move(source)),
        prepare_(prepare),
        jobs_(jobs),
        order_(sink, std::move(jobs)) {}

  // Runs one worker until no page is left or the work failed.
  void work() noexcept {
    try {
      PageEncoder encoder;
      for (std::size_t job = next_job_++; job < jobs_.size() && !order_.stopped();
           job = next_job_++) {
        std::optional<PageRecord> record = source_(jobs_[job]);
        if (!record || !is_usable(*record)) return stop();
        EncodedImage image;
        std::optional<PageRecord> page = prepare_beside(
            prepare_, jobs_[job], *record, [&] { image = encoder.encode(*record, quality_); });
        record.reset();
        if (!page) return stop();
        if (!order_.deliver(job, std::move(*page), image)) return;
      }
    } catch (...) {
      fail(std::current_exception());
    }
  }

  // Returns false when the loader or the preparer stopped the work.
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
    order_.stop();
  }

  void fail(std::exception_ptr failure) {
    {
      std::lock_guard lock(mutex_);
      if (!failure_) failure_ = std::move(failure);
    }
    order_.stop();
  }

  Quality quality_;
  PageSource source_;
  const PagePreparer& prepare_;
  std::vector<std::size_t> jobs_;  // indices of the pages to write
  PageOrder order_;
  std::atomic<std::size_t> next_job_ = 0;
  std::mutex mutex_;
  std::exception_ptr failure_;
  bool stopped_ = false;
};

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
  Pipeline pipeline(
      std::move(jobs), quality, sink,
      [&](std::size_t index) { return std::optional<PageRecord>(records[index]); }, prepare);
  return run_pipeline(pipeline, job_count, threads);
}

bool compress_loaded_pages(std::size_t count, unsigned threads, Quality quality,
                           const PageSink& sink, const PageLoader& load,
                           const PagePreparer& prepare) {
  std::vector<std::size_t> jobs(count);
  for (std::size_t i = 0; i < count; ++i) jobs[i] = i;
  Pipeline pipeline(std::move(jobs), quality, sink, load, prepare);
  return run_pipeline(pipeline, count, threads);
}

}  // namespace pdf
