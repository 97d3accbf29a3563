// The dashboard of a site's print server: 500 queues and 20,000 documents
// (every tenth still waiting, of which the refresh reads the first 50 and
// counts the rest), through the same host the window uses.
// Aims: the first frame under 50 ms of interface-thread time, and a
// refresh that brings nothing new under 2 ms. Measured:
//   - FirstFrame: the view builds the tree, the host renders it, and the
//     event loop lays out and paints the first frame;
//   - RefreshUnchanged: a refresh result equal to the snapshot shown, taken
//     by the root's update as the window takes it: compared, and the page
//     left alone;
//   - the process's peak resident memory after the first frames;
//   - AllPrinters: the first frame once every printer has a row;
//   - RefreshOneJob: a result in which one document moved on: the page is
//     rebuilt and the host brings the shown widgets in line with it;
//   - ScrollAllPrinters: all 500 rows scrolled through a screenful at a
//     time, from a page that built only what it showed: the interface
//     thread's time per screenful (rows built as they come into view and
//     around it, layout and paint), on average and at most.

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <time.h>

#include <QCoreApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <algorithm>
#include <memory>

#include "dashboard_window.h"
#include "model/refresh.h"
#include "shared/large_snapshot.h"

namespace {

using vantry::Vantry;

// The server's documents as a refresh reads them: the first on their way
// (the rest counted) and the newest finished ones.
vantry::ServiceSnapshot server_snapshot() {
  static const auto snapshot =
      vantry::bench::as_read(vantry::bench::large_snapshot(vantry::bench::kServerPrinterCount,
                                                           vantry::bench::kServerDocumentCount),
                             vantry::kActiveListed, vantry::kRecentFinished);
  return snapshot;
}

// Hands the root a refresh result as the refresh thread would.
void deliver(Vantry& root, vantry::ServiceSnapshot snapshot) {
  auto [sender, receiver] = toolkit::one_result_channel<vantry::ServiceSnapshot>();
  sender.send(std::move(snapshot));
  root.refresh_task = std::move(receiver);
}

void BM_ServerFirstFrame(benchmark::State& state) {
  ui_bench::measure_first_frame(state, server_snapshot);
  // The whole process at its largest: Qt, the snapshot and the window.
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["peak_rss_mb"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_ServerFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

// After "Show all printers": the dashboard with a row for each of the 500
// printers, built whole as a new page.
void BM_ServerAllPrinters(benchmark::State& state) {
  ui_bench::measure_first_frame(state, server_snapshot,
                                [](Vantry& root) { root.all_printers = true; });
}
BENCHMARK(BM_ServerAllPrinters)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ServerRefreshUnchanged(benchmark::State& state) {
  ui_bench::DashboardWindow window(server_snapshot());
  const auto before = window.host->render_count();
  for (auto _ : state) {
    state.PauseTiming();
    deliver(*window.root, server_snapshot());
    state.ResumeTiming();
    window.host->run_cycle(toolkit::UpdateReason::Wake);
    QCoreApplication::sendPostedEvents();
  }
  state.counters["renders"] = static_cast<double>(window.host->render_count() - before);
}
BENCHMARK(BM_ServerRefreshUnchanged)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ServerRefreshOneJob(benchmark::State& state) {
  ui_bench::DashboardWindow window(server_snapshot());
  auto changed = server_snapshot();
  int step = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto& job = changed.documents->front();
    job.pages_completed = static_cast<std::uint32_t>(++step % 12);
    deliver(*window.root, changed);
    state.ResumeTiming();
    window.host->run_cycle(toolkit::UpdateReason::Wake);
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}
BENCHMARK(BM_ServerRefreshOneJob)->Unit(benchmark::kMillisecond)->UseRealTime();

double thread_cpu_ms() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// What the event loop does between two scroll steps: posted events and the
// slices of rows built around the view, each on a turn of its own.
void run_loop_turns() {
  for (int turn = 0; turn < 20; ++turn) QCoreApplication::processEvents();
}

void BM_ServerScrollAllPrinters(benchmark::State& state) {
  double total_ms = 0;
  double worst_ms = 0;
  int screens = 0;
  std::unique_ptr<ui_bench::DashboardWindow> window;
  for (auto _ : state) {
    state.PauseTiming();
    window.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    window = std::make_unique<ui_bench::DashboardWindow>(server_snapshot());
    window->root->all_printers = true;
    window->replace_page();
    window->settle();
    auto* area = window->frame.findChild<QScrollArea*>();
    QScrollBar* bar = area->verticalScrollBar();
    state.ResumeTiming();
    while (bar->value() < bar->maximum()) {
      const double start = thread_cpu_ms();
      bar->setValue(bar->value() + area->viewport()->height());
      run_loop_turns();
      window->paint();
      const double spent = thread_cpu_ms() - start;
      total_ms += spent;
      worst_ms = std::max(worst_ms, spent);
      ++screens;
    }
  }
  state.counters["screens"] = screens / static_cast<double>(state.iterations());
  state.counters["cpu_ms_per_screen"] = screens > 0 ? total_ms / screens : 0;
  state.counters["worst_screen_cpu_ms"] = worst_ms;
}
BENCHMARK(BM_ServerScrollAllPrinters)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

int main(int argc, char** argv) { return ui_bench::run_window_benchmarks(argc, argv); }
