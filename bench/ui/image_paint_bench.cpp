// A scanned A4 page at 300 dpi (2480 x 3508) in the window's picture
// widget: what one paint costs the interface thread. Aim: milliseconds,
// against the anchor of one smooth scale of the whole page (what each paint
// at a new size used to do on the interface thread).
//   - SmoothScaleOfThePage: the anchor;
//   - PaintAtANewSize: the window was resized, so the picture is drawn at
//     a size it was never drawn at (a stand-in while the smooth copy is
//     being made beside the interface thread);
//   - RepaintAtTheSameSize: painting again at an unchanged size;
//   - SmoothCopyShown: wall time from a new size until the smooth copy is
//     on screen, the event loop running meanwhile (for reference: it is
//     spent beside the interface thread).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QThreadPool>
#include <memory>
#include <vector>

#include "offscreen.h"
#include "widgets/image_view.h"

namespace {

using toolkit_qt::detail::ImageView;

constexpr std::uint32_t kWidth = 2480;
constexpr std::uint32_t kHeight = 3508;

// Noise-like pixels, so no scaler can take a shortcut over flat areas.
const QImage& a4_page() {
  static const QImage page = [] {
    auto bytes = std::make_shared<std::vector<std::uint8_t>>(std::size_t{kWidth} * kHeight * 4);
    std::uint32_t seed = 12345;
    for (auto& byte : *bytes) {
      seed = seed * 1664525u + 1013904223u;
      byte = static_cast<std::uint8_t>(seed >> 24);
    }
    return toolkit_qt::detail::wrap_pixels(bytes, toolkit::PixelFormat::kRgba8, kWidth, kHeight);
  }();
  return page;
}

// Two widths of a review page, so each paint meets a new size.
constexpr int kSizes[][2] = {{600, 850}, {640, 900}};

void BM_SmoothScaleOfThePage(benchmark::State& state) {
  for (auto _ : state) {
    QImage scaled = a4_page().scaled(600, 849, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    benchmark::DoNotOptimize(scaled);
  }
}
BENCHMARK(BM_SmoothScaleOfThePage)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

void BM_PaintAtANewSize(benchmark::State& state) {
  QImage canvas(700, 1000, QImage::Format_ARGB32_Premultiplied);
  std::size_t step = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // A fresh widget each time: one whose smooth copy is still being made
    // would stretch its last one instead, which is cheaper still.
    auto view = std::make_unique<ImageView>(a4_page(), 0);
    const auto* size = kSizes[step++ % 2];
    view->resize(size[0], size[1]);
    state.ResumeTiming();
    view->render(&canvas);
    state.PauseTiming();
    view.reset();
    // The scale it started goes on without it: let it end, so scales of
    // earlier iterations neither pile up nor take the cores from this one.
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_PaintAtANewSize)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

void BM_RepaintAtTheSameSize(benchmark::State& state) {
  QImage canvas(700, 1000, QImage::Format_ARGB32_Premultiplied);
  ImageView view(a4_page(), 0);
  view.resize(kSizes[0][0], kSizes[0][1]);
  view.render(&canvas);
  while (!view.painted_smooth()) {
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    view.render(&canvas);
  }
  for (auto _ : state) view.render(&canvas);
}
BENCHMARK(BM_RepaintAtTheSameSize)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SmoothCopyShown(benchmark::State& state) {
  QImage canvas(700, 1000, QImage::Format_ARGB32_Premultiplied);
  ImageView view(a4_page(), 0);
  std::size_t step = 0;
  for (auto _ : state) {
    const auto* size = kSizes[step++ % 2];
    view.resize(size[0], size[1]);
    view.render(&canvas);
    while (!view.painted_smooth()) {
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
      view.render(&canvas);
    }
  }
}
BENCHMARK(BM_SmoothCopyShown)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

}  // namespace

int main(int argc, char** argv) {
  ui_bench::use_offscreen_unless_set();
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
