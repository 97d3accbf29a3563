// Our share of a recognition (preparation and the temporary PNG) beside the
// engine's own time on the same page, in one run. Pages: a typeset A4 page
// at 300 dpi turned by 1.5 degrees (so straightening runs), given as RGBA
// like a scan, and a synthetic 10,000 x 6,000 page at the size limit.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <benchmark/benchmark.h>

#include "allocation_meter.h"
#include "imaging/luma.h"
#include "imaging/png.h"
#include "ocr/engine.h"
#include "ocr/limits.h"
#include "ocr/orientation.h"
#include "ocr/prepare.h"
#include "ocr/quarter_turn.h"
#include "ocr/recognize.h"
#include "ocr/skew.h"
#include "rendered_page.h"
#include "synthetic_page.h"

namespace {

// Both pages are tilted by this angle. BM_Rotate turns back by -kTilt.
constexpr double kTilt = 1.5;

// Copies each gray value into R, G and B with opaque alpha, so gray 30 becomes (30, 30, 30, 255),
// four times the bytes.
imaging::RgbaImage to_rgba(const imaging::GrayImage& gray) {
  imaging::RgbaImage out{gray.width, gray.height,
                         std::vector<std::uint8_t>(gray.pixels.size() * 4)};
  for (std::size_t i = 0; i < gray.pixels.size(); ++i) {
    out.pixels[4 * i] = out.pixels[4 * i + 1] = out.pixels[4 * i + 2] = gray.pixels[i];
    out.pixels[4 * i + 3] = 255;
  }
  return out;
}

std::vector<std::string> page_lines() {
  const char* sentences[] = {
      "The quick brown fox jumps over the lazy dog near the printer.",
      "Scanned pages are prepared, straightened and read line by line.",
      "Every document waits in the queue until the printer is ready again.",
  };
  std::vector<std::string> lines;
  // Makes 32 lines that cycle through the three sentences.
  for (int i = 0; i < 32; ++i) lines.push_back(sentences[i % 3]);
  return lines;
}

const imaging::RgbaImage& a4_page() {
  // The page is rendered once, in a temporary directory that is removed straight away. If
  // rendering fails, the whole program exits, because no page can be measured.
  static const imaging::RgbaImage page = [] {
    const auto dir = std::filesystem::temp_directory_path() / "vantry-ocr-bench";
    std::filesystem::create_directories(dir);
    auto rendered = ocr::testing::render_text_page(page_lines(), dir);
    std::filesystem::remove_all(dir);
    if (!rendered) {
      std::fprintf(stderr, "could not render the page (pdftoppm missing?)\n");
      std::exit(1);
    }
    // The tilted gray page is turned back into RGBA so that the benchmarks start from scan-like
    // input.
    return to_rgba(ocr::rotate(*imaging::to_luma(*rendered), kTilt));
  }();
  return page;
}

const imaging::RgbaImage& max_page() {
  static const imaging::RgbaImage page =
      to_rgba(ocr::testing::text_like_page(10'000, 6'000, kTilt));
  return page;
}

using PageFn = const imaging::RgbaImage& (*)();

void BM_Luma(benchmark::State& state, PageFn page) {
  const imaging::RgbaImage& rgba = page();  // made before timing starts
  for (auto _ : state) benchmark::DoNotOptimize(imaging::to_luma(rgba));
}

void BM_Contrast(benchmark::State& state, PageFn page) {
  // The gray copy is made once and mapped in place on every pass, so later passes remap values
  // that are already mapped. Only the lookup cost is measured. ClobberMemory keeps the writes from
  // being dropped.
  imaging::GrayImage gray = *imaging::to_luma(page());
  const auto& table = ocr::contrast_table();
  for (auto _ : state) {
    for (std::uint8_t& v : gray.pixels) v = table[v];
    benchmark::ClobberMemory();
  }
}

void BM_SkewSearch(benchmark::State& state, PageFn page) {
  const imaging::GrayImage gray = *imaging::to_luma(page());
  for (auto _ : state) benchmark::DoNotOptimize(ocr::estimate_skew(gray));
}

void BM_Rotate(benchmark::State& state, PageFn page) {
  const imaging::GrayImage gray = *imaging::to_luma(page());
  // Turns by -kTilt, the angle that undoes the page's tilt.
  for (auto _ : state) benchmark::DoNotOptimize(ocr::rotate(gray, -kTilt));
}

// Paid only by a page read again turned.
void BM_QuarterTurn(benchmark::State& state, PageFn page) {
  const imaging::GrayImage gray = *imaging::to_luma(page());
  for (auto _ : state) benchmark::DoNotOptimize(ocr::turn_clockwise(gray, 1));
}

// What every page pays to learn whether it lies upright: a look at the
// words of its first reading (600 words of an upright page).
void BM_OrientationCheck(benchmark::State& state) {
  ocr::RecognizedText text;
  for (std::uint32_t i = 0; i < 600; ++i) {
    // Every third word is short ("of", 40) and the rest are long (180). The second and third
    // fields step 60 across and 50 down a grid 30 words wide, so i=31 gives 160 and 150, with i/30
    // and i%30 last.
    text.words.push_back({i % 3 ? "quarterly" : "of", 100 + 60 * (i % 30), 100 + 50 * (i / 30),
                          i % 3 ? 180u : 40u, 40, 0.95f, 1, 1, 1, i / 30, i % 30});
  }
  for (auto _ : state) benchmark::DoNotOptimize(ocr::suggested_quarter_turns(text));
}

// The whole preparation, with its peak memory against the gray page size.
void BM_Prepare(benchmark::State& state, PageFn page) {
  const imaging::RgbaImage& rgba = page();
  // Gray is one byte per pixel, so its size is a quarter of the RGBA bytes.
  const std::size_t gray_bytes = rgba.pixels.size() / 4;
  std::size_t peak = 0;
  for (auto _ : state) {
    // Read before the reset, so the peak minus this value is what prepare added. A peak_x_gray of
    // 3.0 means three gray pages' worth, taken from the last iteration.
    const std::size_t before = bench::live_bytes();
    bench::reset_peak();
    auto prepared = ocr::prepare(rgba);
    peak = bench::peak_bytes() - before;
    benchmark::DoNotOptimize(prepared);
  }
  state.counters["peak_x_gray"] = static_cast<double>(peak) / static_cast<double>(gray_bytes);
}

// Encoding the prepared page and writing it to a file, as recognize does.
void BM_WriteTempPng(benchmark::State& state, PageFn page) {
  // Prepared once. The loop times the encoding and the write, overwriting the same file each time,
  // and the file is removed at the end.
  const imaging::GrayImage prepared = *ocr::prepare(page());
  const auto path = std::filesystem::temp_directory_path() / "vantry-bench-page.png";
  for (auto _ : state) {
    auto png = imaging::encode_png(prepared);
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(png->data()),
               static_cast<std::streamsize>(png->size()));
  }
  std::filesystem::remove(path);
}

// The engine alone on the prepared page, with one thread or its default.
void BM_Tesseract(benchmark::State& state, bool one_thread) {
  const auto path = std::filesystem::temp_directory_path() / "vantry-bench-engine.png";
  {
    // The engine's input file is written once, before timing, from the prepared A4 page.
    auto png = imaging::encode_png(*ocr::prepare(a4_page()));
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(png->data()),
               static_cast<std::streamsize>(png->size()));
  }
  ::unsetenv("OMP_THREAD_LIMIT");
  // OMP_THREAD_LIMIT is removed from this process first. When one_thread is false, the command's
  // own environment is then cleared, which leaves the engine at its default thread count.
  process::PreparedCommand command = ocr::engine_command(path.string(), "eng");
  if (!one_thread) command.environment.clear();
  std::size_t words = 0;
  for (auto _ : state) {
    // Runs the engine under the same output and time limits that the ocr code uses.
    auto run = process::run_prepared_with_limits(command, process::StandardInput::kNone,
                                                 ocr::kMaxEngineStdoutBytes,
                                                 ocr::kMaxEngineStderrBytes, ocr::kEngineTimeLimit);
    auto text = ocr::classify_engine_run(std::move(run), "eng");
    // A failed run marks the benchmark as errored. The word count kept is the last run's.
    if (!text) state.SkipWithError("engine failed");
    words = text ? text->words.size() : 0;
  }
  state.counters["words"] = static_cast<double>(words);
  std::filesystem::remove(path);
}

void BM_Recognize(benchmark::State& state) {
  const imaging::RgbaImage& page = a4_page();
  ::unsetenv("OMP_THREAD_LIMIT");
  for (auto _ : state) {
    // Times the whole recognition of the A4 page with the language "eng".
    auto text = ocr::recognize(page, "eng");
    if (!text) state.SkipWithError("recognition failed");
  }
}

// Registers a benchmark twice, for the A4 page and for the 10,000 × 6,000 page, under the names
// fn/a4 and fn/max_10000x6000.
#define VANTRY_PAGE_BENCH(fn)                                        \
  BENCHMARK_CAPTURE(fn, a4, a4_page)->Unit(benchmark::kMillisecond); \
  BENCHMARK_CAPTURE(fn, max_10000x6000, max_page)->Unit(benchmark::kMillisecond)

VANTRY_PAGE_BENCH(BM_Luma);
VANTRY_PAGE_BENCH(BM_Contrast);
VANTRY_PAGE_BENCH(BM_SkewSearch);
VANTRY_PAGE_BENCH(BM_Rotate);
VANTRY_PAGE_BENCH(BM_QuarterTurn);
BENCHMARK(BM_OrientationCheck)->Unit(benchmark::kMicrosecond);
VANTRY_PAGE_BENCH(BM_Prepare);
VANTRY_PAGE_BENCH(BM_WriteTempPng);
// Fixed at three iterations per engine setting.
BENCHMARK_CAPTURE(BM_Tesseract, a4_one_thread, true)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_Tesseract, a4_default_threads, false)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(BM_Recognize)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
