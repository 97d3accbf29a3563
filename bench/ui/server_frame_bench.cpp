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
//   - RefreshOneJob: a result in which one document moved on: the page is
//     rebuilt and the host brings the shown widgets in line with it.

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QApplication>
#include <QImage>
#include <QWidget>
#include <memory>

#include "model/refresh.h"
#include "offscreen.h"
#include "shared/large_snapshot.h"
#include "surface/vantry.h"
#include "toolkit_qt/host.h"
#include "toolkit_qt/style.h"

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
  for (auto _ : state) {
    state.PauseTiming();
    auto made = Vantry::without_refresh(vantry::Services{});
    made->snapshot = server_snapshot();
    Vantry* root = made.get();
    auto frame = std::make_unique<QWidget>();
    frame->setObjectName("vantry-window");
    frame->resize(1280, 800);
    frame->show();
    QImage image(1280, 800, QImage::Format_ARGB32_Premultiplied);
    state.ResumeTiming();
    root->show_dashboard();
    auto host = std::make_unique<toolkit_qt::Host>(std::move(made), *frame);
    QCoreApplication::sendPostedEvents();
    frame->render(&image);
    state.PauseTiming();
    host.reset();
    frame.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    state.ResumeTiming();
  }
  // The whole process at its largest: Qt, the snapshot and the window.
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["peak_rss_mb"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_ServerFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

struct ServerWindow {
  ServerWindow() {
    auto made = Vantry::without_refresh(vantry::Services{});
    root = made.get();
    root->snapshot = server_snapshot();
    root->show_dashboard();
    frame.setObjectName("vantry-window");
    frame.resize(1280, 800);
    frame.show();
    host = std::make_unique<toolkit_qt::Host>(std::move(made), frame);
    QCoreApplication::sendPostedEvents();
  }
  QWidget frame;
  Vantry* root = nullptr;
  std::unique_ptr<toolkit_qt::Host> host;
};

void BM_ServerRefreshUnchanged(benchmark::State& state) {
  ServerWindow window;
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
  ServerWindow window;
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

}  // namespace

int main(int argc, char** argv) {
  ui_bench::use_offscreen_unless_set();
  QApplication application(argc, argv);
  toolkit_qt::apply_style(application);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
