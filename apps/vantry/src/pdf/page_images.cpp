#include "pdf/page_images.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <system_error>
#include <thread>

#include "pdf/deflate.h"
#include "pdf/scratch_buffer.h"

namespace pdf {

namespace {

using Images = std::vector<std::vector<std::uint8_t>>;

// Drops the alpha channel; the page image is opaque RGB.
std::span<const std::uint8_t> rgba_to_rgb(std::span<const std::uint8_t> rgba, ScratchBuffer& scratch) {
  const std::size_t pixels = rgba.size() / 4;
  const auto rgb = scratch.get(pixels * 3);
  const std::uint8_t* in = rgba.data();
  std::uint8_t* out = rgb.data();
  for (std::size_t i = 0; i < pixels; ++i, in += 4, out += 3) {
    out[0] = in[0];
    out[1] = in[1];
    out[2] = in[2];
  }
  return rgb;
}

std::vector<std::uint8_t> compress_record(ZlibCompressor& compressor, const PageRecord& record,
                                          ScratchBuffer& scratch) {
  if (record.layout == PixelLayout::kRgb) {
    return compressor.compress(*record.pixels);
  }
  return compressor.compress(rgba_to_rgb(*record.pixels, scratch));
}

// Takes pages off the shared counter until none is left. Each worker has
// its own compressor, so workers share nothing but the counter and write
// only their own result slots.
class Worker {
 public:
  Worker(std::span<const PageRecord> records, std::span<const std::size_t> jobs,
         std::atomic<std::size_t>& next, Images& images)
      : records_(records), jobs_(jobs), next_(next), images_(images) {}

  void operator()() noexcept {
    try {
      ZlibCompressor compressor;
      ScratchBuffer scratch;
      for (std::size_t i = next_++; i < jobs_.size(); i = next_++) {
        images_[jobs_[i]] = compress_record(compressor, records_[jobs_[i]], scratch);
      }
    } catch (...) {
      failure = std::current_exception();
      // Leave the remaining pages to the other workers.
    }
  }

  std::exception_ptr failure;

 private:
  std::span<const PageRecord> records_;
  std::span<const std::size_t> jobs_;
  std::atomic<std::size_t>& next_;
  Images& images_;
};

}  // namespace

std::vector<std::vector<std::uint8_t>> compress_page_images(std::span<const PageRecord> records,
                                                            unsigned threads) {
  Images images(records.size());
  std::vector<std::size_t> jobs;
  for (std::size_t i = 0; i < records.size(); ++i) {
    if (is_usable(records[i])) jobs.push_back(i);
  }
  const std::size_t worker_count = std::clamp<std::size_t>(threads, 1, std::max<std::size_t>(jobs.size(), 1));
  std::atomic<std::size_t> next = 0;
  std::vector<Worker> workers(worker_count, Worker(records, jobs, next, images));
  std::vector<std::jthread> helpers;
  for (std::size_t w = 1; w < worker_count; ++w) {
    try {
      helpers.emplace_back(std::ref(workers[w]));
    } catch (const std::system_error&) {
      break;  // fewer threads only means a slower build
    }
  }
  workers[0]();
  helpers.clear();  // joins
  for (const Worker& worker : workers) {
    if (worker.failure) std::rethrow_exception(worker.failure);
  }
  return images;
}

}  // namespace pdf
