// Building documents from realistic scans, beside the deflate calls alone on
// the same pixels: the difference is the writer's own cost. Run with
//   --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true
// and compare medians within one run.

#include <benchmark/benchmark.h>
#include <libdeflate.h>

#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "pdf/writer.h"
#include "scan_page.h"

namespace {

enum Workload : int {
  kTenPagesAt300 = 0,  // a typical multi-page scan
  kOnePageAt600 = 1,   // the largest single page the scanner offers
};

const std::vector<pdf::PageRecord>& pages(int workload, pdf::PixelLayout layout) {
  static std::map<std::pair<int, pdf::PixelLayout>, std::vector<pdf::PageRecord>> cache;
  auto& entry = cache[{workload, layout}];
  if (entry.empty()) {
    if (workload == kTenPagesAt300) {
      for (std::uint32_t seed = 1; seed <= 10; ++seed) {
        entry.push_back(pdf_bench::make_scan_page(300, seed, layout));
      }
    } else {
      entry.push_back(pdf_bench::make_scan_page(600, 11, layout));
    }
  }
  return entry;
}

double megabytes(std::size_t bytes) { return static_cast<double>(bytes) / 1e6; }

double input_megabytes(const std::vector<pdf::PageRecord>& input) {
  std::size_t total = 0;
  for (const auto& page : input) total += page.pixels->size();
  return megabytes(total);
}

const std::vector<std::uint8_t>& serial_output(int workload) {
  static std::map<int, std::vector<std::uint8_t>> cache;
  auto& entry = cache[workload];
  if (entry.empty()) {
    entry = pdf::build_document(pages(workload, pdf::PixelLayout::kRgb), {.threads = 1});
  }
  return entry;
}

// Args: workload, threads.
void BM_BuildDocument(benchmark::State& state, pdf::PixelLayout layout) {
  const auto& input = pages(static_cast<int>(state.range(0)), layout);
  const auto threads = static_cast<unsigned>(state.range(1));
  std::vector<std::uint8_t> output;
  for (auto _ : state) {
    output = pdf::build_document(input, {.threads = threads});
    benchmark::DoNotOptimize(output.data());
  }
  state.counters["input_MB"] = input_megabytes(input);
  state.counters["output_MB"] = megabytes(output.size());
  if (output != serial_output(static_cast<int>(state.range(0)))) {
    state.SkipWithError("output differs from the serial RGB build");
  }
}

// Only the compression the writer has to do: the same library, level and
// pixels. Arg 1 says where the compressed bytes go: 0 into buffers prepared
// outside the timed loop (compression alone), 1 into new buffers each time
// (compression plus storing its result, which a writer cannot avoid).
void BM_DeflateOnly(benchmark::State& state) {
  const auto& input = pages(static_cast<int>(state.range(0)), pdf::PixelLayout::kRgb);
  const bool new_buffers = state.range(1) != 0;
  libdeflate_compressor* compressor = libdeflate_alloc_compressor(6);
  std::vector<std::size_t> bounds;
  std::vector<std::vector<std::uint8_t>> prepared;
  for (const auto& page : input) {
    bounds.push_back(libdeflate_zlib_compress_bound(compressor, page.pixels->size()));
    if (!new_buffers) prepared.emplace_back(bounds.back());
  }
  std::size_t compressed = 0;
  for (auto _ : state) {
    compressed = 0;
    std::vector<std::unique_ptr<std::uint8_t[]>> kept;  // like the pages a document holds
    for (std::size_t i = 0; i < input.size(); ++i) {
      if (new_buffers) kept.push_back(std::make_unique_for_overwrite<std::uint8_t[]>(bounds[i]));
      std::uint8_t* out = new_buffers ? kept.back().get() : prepared[i].data();
      compressed += libdeflate_zlib_compress(compressor, input[i].pixels->data(), input[i].pixels->size(),
                                             out, bounds[i]);
    }
  }
  libdeflate_free_compressor(compressor);
  state.counters["input_MB"] = input_megabytes(input);
  state.counters["output_MB"] = megabytes(compressed);
}

void configure(benchmark::internal::Benchmark* b) {
  b->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
}

}  // namespace

BENCHMARK(BM_DeflateOnly)
    ->ArgNames({"workload", "new_buffers"})
    ->ArgsProduct({{kTenPagesAt300, kOnePageAt600}, {0, 1}})
    ->Apply(configure);
BENCHMARK_CAPTURE(BM_BuildDocument, rgb, pdf::PixelLayout::kRgb)
    ->ArgNames({"workload", "threads"})
    ->Args({kTenPagesAt300, 1})
    ->Args({kOnePageAt600, 1})
    ->Args({kTenPagesAt300, 2})
    ->Apply(configure);
// The application hands over RGBA pages; this adds dropping the alpha channel.
BENCHMARK_CAPTURE(BM_BuildDocument, rgba, pdf::PixelLayout::kRgba)
    ->ArgNames({"workload", "threads"})
    ->Args({kTenPagesAt300, 1})
    ->Apply(configure);

BENCHMARK_MAIN();
