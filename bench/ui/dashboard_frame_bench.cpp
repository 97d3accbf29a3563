// The dashboard of a 50-printer, 2,000-document snapshot, from state to
// pixels, through the same host the window uses. Aims: a first frame under
// 16 ms; a refresh whose data did not change under 2 ms and one where a
// printer changed under 5 ms, on the interface thread. Measured in steps:
//   - Build: the view builds the widget tree from the snapshot;
//   - Render: the tree is materialised into Qt widgets (not yet shown);
//   - FirstFrame: a window gets its first dashboard: the view builds the
//     tree, the host renders it, and the event loop styles, lays out, shows
//     and paints it;
//   - RefreshUnchanged / RefreshOnePrinter: what one refresh result costs
//     the interface thread: the root builds and replaces its page, the host
//     brings the shown widgets in line with it, and then what the event
//     loop does next (lay out, delete what was replaced), painting aside;
//   - Reconcile: the host's part of an unchanged refresh alone (the tree is
//     built outside the timing), without painting;
//   - Repaint: painting the unchanged window again.

#include <benchmark/benchmark.h>

#include "dashboard_window.h"
#include "shared/large_snapshot.h"
#include "surface/views/dashboard.h"
#include "toolkit_qt/render.h"

namespace {

using Window = ui_bench::DashboardWindow;

// Moves one printer between idle and printing, as a refresh would report.
void flip_one_printer(Window& window) {
  auto& queue = window.root->snapshot->printers->at(3);
  queue.state = queue.state == printing::QueueState::idle ? printing::QueueState::processing
                                                          : printing::QueueState::idle;
}

void BM_DashboardBuild(benchmark::State& state) {
  Window window(vantry::bench::large_snapshot());
  for (auto _ : state) {
    auto page = vantry::build_dashboard(*window.root, *window.root->snapshot, std::nullopt);
    benchmark::DoNotOptimize(page);
  }
}
BENCHMARK(BM_DashboardBuild)->Unit(benchmark::kMillisecond);

void BM_DashboardRender(benchmark::State& state) {
  Window window(vantry::bench::large_snapshot());
  for (auto _ : state) {
    state.PauseTiming();
    auto page = vantry::build_dashboard(*window.root, *window.root->snapshot, std::nullopt);
    state.ResumeTiming();
    auto widgets = toolkit_qt::render(*page);
    benchmark::DoNotOptimize(widgets);
    state.PauseTiming();
    widgets.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_DashboardRender)->Unit(benchmark::kMillisecond);

void BM_DashboardFirstFrame(benchmark::State& state) {
  ui_bench::measure_first_frame(state, [] { return vantry::bench::large_snapshot(); });
}
BENCHMARK(BM_DashboardFirstFrame)->Unit(benchmark::kMillisecond);

void BM_DashboardRefreshUnchanged(benchmark::State& state) {
  Window window(vantry::bench::large_snapshot());
  for (auto _ : state) {
    window.replace_page();
    window.settle_without_paint();
  }
  state.counters["renders"] = static_cast<double>(window.host->render_count());
  state.counters["touched"] = static_cast<double>(window.host->last_changes().touched);
  state.counters["whole"] = window.host->last_changes().whole ? 1 : 0;
}
BENCHMARK(BM_DashboardRefreshUnchanged)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DashboardRefreshOnePrinter(benchmark::State& state) {
  Window window(vantry::bench::large_snapshot());
  for (auto _ : state) {
    flip_one_printer(window);
    window.replace_page();
    window.settle_without_paint();
  }
  const auto& changes = window.host->last_changes();
  state.counters["built"] = static_cast<double>(changes.built);
  state.counters["touched"] = static_cast<double>(changes.touched);
  state.counters["whole"] = changes.whole ? 1 : 0;
}
BENCHMARK(BM_DashboardRefreshOnePrinter)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DashboardReconcile(benchmark::State& state) {
  Window window(vantry::bench::large_snapshot());
  for (auto _ : state) {
    state.PauseTiming();
    window.root->show_dashboard();
    state.ResumeTiming();
    window.host->run_cycle(toolkit::UpdateReason::Idle);
  }
}
BENCHMARK(BM_DashboardReconcile)->Unit(benchmark::kMillisecond);

void BM_DashboardRepaint(benchmark::State& state) {
  Window window(vantry::bench::large_snapshot());
  window.replace_page();
  window.settle();
  for (auto _ : state) window.paint();
}
BENCHMARK(BM_DashboardRepaint)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) { return ui_bench::run_window_benchmarks(argc, argv); }
