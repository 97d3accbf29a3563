// Rotate and crop of an A4 300 dpi page as the review runs them on the
// interface thread, PNG encode included (aim: under 250 ms each). The
// encode alone runs beside them, so the share of the pixel work shows as a
// ratio within the same run.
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
  state.counters["png_MB"] = static_cast<double>(edited.encoded->size()) / 1e6;
  state.counters["png_x_rgba"] =
      static_cast<double>(edited.encoded->size()) / static_cast<double>(edited.pixels->size());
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

// The encode of the whole page alone, the floor under both edits.
void BM_EncodePagePng(benchmark::State& state) {
  const ScannedPage& original = page();
  const imaging::RgbaImage image{original.width, original.height, *original.pixels};
  for (auto _ : state) benchmark::DoNotOptimize(imaging::encode_png(image));
}
BENCHMARK(BM_EncodePagePng)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
}  // namespace vantry::bench
