#include "pdf/batch_compression.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

#include "pdf/run_beside.h"

namespace pdf {

namespace {

// A page's encoded image with bytes of its own, kept while the rest of its
// batch is worked on.
struct KeptImage {
  explicit KeptImage(const EncodedImage& encoded)
      : image(encoded),
        bytes(encoded.bytes.begin(), encoded.bytes.end()),
        mask(encoded.mask
                 ? std::vector<std::uint8_t>(encoded.mask->bytes.begin(), encoded.mask->bytes.end())
                 : std::vector<std::uint8_t>{}) {}

  EncodedImage view() const {
    EncodedImage out = image;
    out.bytes = bytes;
    if (out.mask) out.mask->bytes = mask;
    return out;
  }

  EncodedImage image;
  std::vector<std::uint8_t> bytes;
  std::vector<std::uint8_t> mask;
};

// Batches are taken in input order from a shared counter; each worker works
// through its batch page by page, then hands the batch on in any order.
class BatchPipeline {
 public:
  BatchPipeline(std::size_t count, Quality quality, const PageSink& sink, const PageLoader& load,
                const BatchPreparer& prepare)
      : count_(count),
        batch_size_(std::max<std::size_t>(prepare.batch_size, 1)),
        quality_(quality),
        load_(load),
        prepare_(prepare),
        order_(sink, every_index(count)) {}

  std::size_t batch_count() const { return (count_ + batch_size_ - 1) / batch_size_; }

  // Runs one worker until no batch is left or the work failed.
  void work() noexcept {
    try {
      PageEncoder encoder;
      for (std::size_t batch = next_batch_++; batch < batch_count() && !order_.stopped();
           batch = next_batch_++) {
        if (!work_on(batch, encoder)) return stop();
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
  static std::vector<std::size_t> every_index(std::size_t count) {
    std::vector<std::size_t> indices(count);
    for (std::size_t i = 0; i < count; ++i) indices[i] = i;
    return indices;
  }

  // Returns false when the loader or the preparer stopped the work.
  bool work_on(std::size_t batch, PageEncoder& encoder) {
    const std::size_t first = batch * batch_size_;
    const std::size_t end = std::min(count_, first + batch_size_);
    std::vector<std::size_t> indices;
    std::vector<PageRecord> pages;
    std::vector<KeptImage> images;
    for (std::size_t index = first; index < end; ++index) {
      std::optional<PageRecord> record = load_(index);
      if (!record || !is_usable(*record)) return false;
      EncodedImage image;
      const bool looked = look_beside([&] { return prepare_.look(index, *record); },
                                      [&] { image = encoder.encode(*record, quality_); });
      if (!looked) return false;
      images.emplace_back(image);
      record->pixels.reset();
      pages.push_back(std::move(*record));
      indices.push_back(index);
    }
    if (!prepare_.finish(indices, pages)) return false;
    for (std::size_t i = 0; i < pages.size(); ++i) {
      if (!order_.deliver(indices[i], std::move(pages[i]), images[i].view())) return true;
    }
    return true;
  }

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

  std::size_t count_;
  std::size_t batch_size_;
  Quality quality_;
  const PageLoader& load_;
  const BatchPreparer& prepare_;
  PageOrder order_;
  std::atomic<std::size_t> next_batch_ = 0;
  std::mutex mutex_;
  std::exception_ptr failure_;
  bool stopped_ = false;
};

}  // namespace

bool compress_loaded_batches(std::size_t count, unsigned threads, Quality quality,
                             const PageSink& sink, const PageLoader& load,
                             const BatchPreparer& prepare) {
  BatchPipeline pipeline(count, quality, sink, load, prepare);
  const std::size_t wanted = std::min<std::size_t>(std::max(threads, 1u), pipeline.batch_count());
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
