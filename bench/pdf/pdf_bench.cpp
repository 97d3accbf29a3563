// Building documents from realistic scans, beside the deflate calls alone on
// the same pixels: the difference is the writer's own cost. Run with
//   --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true
// and compare medians within one run.

#include <benchmark/benchmark.h>
#include <libdeflate.h>

#include <time.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "pdf/content_stream.h"
#include "pdf/deflate.h"
#include "pdf/object_writer.h"
#include "pdf/page_compression.h"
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
    entry = pdf::build_document(pages(workload, pdf::PixelLayout::kRgb),
                                {.threads = 1, .quality = pdf::Quality::kLossless});
  }
  return entry;
}

// Args: workload, threads.
void BM_BuildDocument(benchmark::State& state, pdf::PixelLayout layout) {
  const auto& input = pages(static_cast<int>(state.range(0)), layout);
  const auto threads = static_cast<unsigned>(state.range(1));
  std::vector<std::uint8_t> output;
  for (auto _ : state) {
    output = pdf::build_document(input, {.threads = threads, .quality = pdf::Quality::kLossless});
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
      compressed += libdeflate_zlib_compress(compressor, input[i].pixels->data(),
                                             input[i].pixels->size(), out, bounds[i]);
    }
  }
  libdeflate_free_compressor(compressor);
  state.counters["input_MB"] = input_megabytes(input);
  state.counters["output_MB"] = megabytes(compressed);
}

double thread_cpu_ms() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// The writer's overhead measured in pairs: each iteration times the deflate
// calls alone (into prepared buffers) and then a serial build of the same
// pages, both as CPU time of this thread, so that load from other programs
// on the machine moves both alike. The counters are the medians' inputs.
void BM_WriterOverhead(benchmark::State& state) {
  const auto& input = pages(static_cast<int>(state.range(0)), pdf::PixelLayout::kRgb);
  libdeflate_compressor* compressor = libdeflate_alloc_compressor(6);
  std::vector<std::vector<std::uint8_t>> prepared;
  for (const auto& page : input) {
    prepared.emplace_back(libdeflate_zlib_compress_bound(compressor, page.pixels->size()));
  }
  double deflate_ms = 0;
  double build_ms = 0;
  for (auto _ : state) {
    const double start = thread_cpu_ms();
    for (std::size_t i = 0; i < input.size(); ++i) {
      libdeflate_zlib_compress(compressor, input[i].pixels->data(), input[i].pixels->size(),
                               prepared[i].data(), prepared[i].size());
    }
    const double middle = thread_cpu_ms();
    const auto output =
        pdf::build_document(input, {.threads = 1, .quality = pdf::Quality::kLossless});
    benchmark::DoNotOptimize(output.data());
    const double end = thread_cpu_ms();
    deflate_ms = middle - start;
    build_ms = end - middle;
  }
  libdeflate_free_compressor(compressor);
  state.counters["deflate_ms"] = deflate_ms;
  state.counters["build_ms"] = build_ms;
  state.counters["overhead_pct"] = 100.0 * (build_ms / deflate_ms - 1.0);
}

// Everything the writer adds to the compression, timed without it: the
// pages' compressed streams are made before the loop, and each iteration
// writes them with their content streams and page objects into a new file.
// Small beside the deflate time, so the machine's noise hardly touches it.
void BM_AssembleOnly(benchmark::State& state) {
  const auto& input = pages(static_cast<int>(state.range(0)), pdf::PixelLayout::kRgb);
  std::vector<std::vector<std::uint8_t>> streams;
  pdf::compress_pages(input, 0, pdf::Quality::kLossless,
                      [&](std::size_t, const pdf::PageRecord&, const pdf::EncodedImage& image) {
                        streams.emplace_back(image.bytes.begin(), image.bytes.end());
                      });
  std::size_t hint = 4096;
  for (const auto& page : input) hint += pdf::zlib_bound(page.pixels->size()) + 1024;
  std::size_t size = 0;
  for (auto _ : state) {
    pdf::ObjectWriter file(hint);
    file.add_object(
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>");
    file.add_object("<< /Type /Pages /Count " + std::to_string(input.size()) +
                    " /Kids [5 0 R ...] >>");
    for (std::size_t n = 0; n < input.size(); ++n) {
      const std::uint32_t image = file.add_stream(
          " /Type /XObject /Subtype /Image /Width " + std::to_string(input[n].width) + " /Height " +
              std::to_string(input[n].height) +
              " /ColorSpace /DeviceRGB /BitsPerComponent 8 /Filter /FlateDecode",
          streams[n]);
      const std::string content = pdf::page_content(input[n], n);
      const std::uint32_t content_number = file.add_stream(
          "", std::span(reinterpret_cast<const std::uint8_t*>(content.data()), content.size()));
      file.add_object(
          "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Resources << /Font << /F1 1 0 R >>"
          " /XObject << /Im" +
          std::to_string(n) + " " + std::to_string(image) + " 0 R >> >> /Contents " +
          std::to_string(content_number) + " 0 R >>");
    }
    const std::uint32_t root = file.add_object("<< /Type /Catalog /Pages 2 0 R >>");
    const auto output = std::move(file).finish(root);
    size = output.size();
    benchmark::DoNotOptimize(output.data());
  }
  state.counters["output_MB"] = megabytes(size);
}

double wall_ms() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Serial and parallel builds of the ten pages timed back to back in each
// iteration (wall clock), so both meet the same load; the bytes must match.
void BM_ParallelSpeedup(benchmark::State& state) {
  const auto& input = pages(kTenPagesAt300, pdf::PixelLayout::kRgb);
  const auto threads = static_cast<unsigned>(state.range(0));
  double serial_ms = 0;
  double parallel_ms = 0;
  for (auto _ : state) {
    const double start = wall_ms();
    const auto serial =
        pdf::build_document(input, {.threads = 1, .quality = pdf::Quality::kLossless});
    const double middle = wall_ms();
    const auto parallel =
        pdf::build_document(input, {.threads = threads, .quality = pdf::Quality::kLossless});
    const double end = wall_ms();
    serial_ms = middle - start;
    parallel_ms = end - middle;
    if (serial != parallel) state.SkipWithError("parallel output differs from serial output");
  }
  state.counters["serial_ms"] = serial_ms;
  state.counters["parallel_ms"] = parallel_ms;
  state.counters["speedup"] = serial_ms / parallel_ms;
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
BENCHMARK(BM_AssembleOnly)
    ->ArgName("workload")
    ->Arg(kTenPagesAt300)
    ->Arg(kOnePageAt600)
    ->Apply(configure);
BENCHMARK(BM_ParallelSpeedup)->ArgName("threads")->Arg(2)->Apply(configure);
BENCHMARK(BM_WriterOverhead)
    ->ArgName("workload")
    ->Arg(kTenPagesAt300)
    ->Arg(kOnePageAt600)
    ->Apply(configure);
// The application hands over RGBA pages; this adds dropping the alpha channel.
BENCHMARK_CAPTURE(BM_BuildDocument, rgba, pdf::PixelLayout::kRgba)
    ->ArgNames({"workload", "threads"})
    ->Args({kTenPagesAt300, 1})
    ->Apply(configure);

BENCHMARK_MAIN();
