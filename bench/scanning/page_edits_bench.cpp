// Rotate and crop of an A4 300 dpi colour page (aim: the result within
// 250 ms of CPU). The page is held as RGB and an edit makes no file: the
// PNG encode of the whole page, which an edit used to include, runs beside
// them as the cost a save of that page adds, so the share shows as a ratio
// within the same run.
#include <benchmark/benchmark.h>

#include <optional>

#include "a4_page.h"
#include "imaging/png.h"
#include "scanning/page_edits.h"

namespace vantry::bench {
namespace {

const ScannedPage& page() {
  static const ScannedPage page = noisy_a4_page(1);
  return page;
}

void report_output(benchmark::State& state, const ScannedPage& edited) {
  state.counters["pixels_MB"] = static_cast<double>(edited.pixels->size()) / 1e6;
}

void BM_RotatePage(benchmark::State& state) {
  const ScannedPage& original = page();
  std::optional<ScannedPage> edited;
  for (auto _ : state) {
    auto turned = scanning::rotate_page(original);
    if (!turned) {
      state.SkipWithError(turned.error().c_str());
      return;
    }
    edited = std::move(*turned);
  }
  report_output(state, *edited);
}
BENCHMARK(BM_RotatePage)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Keeps 90 % of each side: the frame a user drags just inside the paper edge.
void BM_CropPage(benchmark::State& state) {
  const ScannedPage& original = page();
  const toolkit::CropSelection selection{0.05, 0.05, 0.95, 0.95};
  std::optional<ScannedPage> edited;
  for (auto _ : state) {
    auto cropped = scanning::crop_page(original, selection);
    if (!cropped) {
      state.SkipWithError(cropped.error().c_str());
      return;
    }
    edited = std::move(*cropped);
  }
  report_output(state, *edited);
}
BENCHMARK(BM_CropPage)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The encode of the whole page alone: what writing it as a PNG costs.
void BM_EncodePagePng(benchmark::State& state) {
  const ScannedPage& original = page();
  const imaging::ImageView view(original.width, original.height, original.format, *original.pixels);
  for (auto _ : state) benchmark::DoNotOptimize(imaging::encode_png(view));
}
BENCHMARK(BM_EncodePagePng)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
}  // namespace vantry::bench
