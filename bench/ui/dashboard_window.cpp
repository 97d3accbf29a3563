/*
 * Drives the dashboard frame benchmarks. A `DashboardWindow` owns a shown 1280x800 frame and a
 * host that owns the root. Each step, replacing the page, flushing posted events and painting into
 * an image, is a separate call a benchmark can time. `measure_first_frame` builds all of that
 * afresh per iteration and times only the first build, render and paint.
 */
#include "dashboard_window.h"

#include <QApplication>
#include <utility>

#include "offscreen.h"
#include "toolkit_qt/style.h"

namespace ui_bench {

DashboardWindow::DashboardWindow(vantry::ServiceSnapshot snapshot) {
  auto made = vantry::Vantry::without_refresh(vantry::Services{});
  // The raw pointer is taken before `made` is moved into the host, which then owns the root;
  // `root` stays valid as long as `host` lives.
  root = made.get();
  root->snapshot = std::move(snapshot);
  root->show_dashboard();
  frame.setObjectName("vantry-window");
  frame.resize(1280, 800);
  frame.show();
  host = std::make_unique<toolkit_qt::Host>(std::move(made), frame);
  settle();
}

void DashboardWindow::replace_page() {
  root->show_dashboard();
  // `show_dashboard` builds a new page on the root; the idle cycle then brings the host's widgets
  // in line with it.
  host->run_cycle(toolkit::UpdateReason::Idle);
}

void DashboardWindow::settle() {
  settle_without_paint();
  paint();
}

void DashboardWindow::settle_without_paint() {
  // No event loop runs here, so posted events, including queued layout work, are dispatched by
  // hand. Widgets scheduled for deletion go only with an explicit DeferredDelete pass.
  QCoreApplication::sendPostedEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void DashboardWindow::paint() { frame.render(&image); }

void measure_first_frame(benchmark::State& state,
                         const std::function<vantry::ServiceSnapshot()>& make,
                         const std::function<void(vantry::Vantry&)>& prepare) {
  for (auto _ : state) {
    state.PauseTiming();
    auto made = vantry::Vantry::without_refresh(vantry::Services{});
    made->snapshot = make();
    vantry::Vantry* root = made.get();
    if (prepare) prepare(*root);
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
    // The host goes first because it was built around `*frame`.
    host.reset();
    frame.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    state.ResumeTiming();
  }
}

// The Qt application and style exist before benchmark setup, so every benchmark sees the window's
// look. Unknown arguments end the program with exit code 1.
int run_window_benchmarks(int argc, char** argv) {
  use_offscreen_unless_set();
  QApplication application(argc, argv);
  toolkit_qt::apply_style(application);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

}  // namespace ui_bench
