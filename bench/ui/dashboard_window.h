#pragma once

// The dashboard of a large snapshot in a 1280x800 window, through the same
// host the window program uses, for the frame benchmarks.

#include <benchmark/benchmark.h>

#include <QImage>
#include <QWidget>
#include <functional>
#include <memory>

#include "model/snapshot.h"
#include "surface/vantry.h"
#include "toolkit_qt/host.h"

namespace ui_bench {

// A shown window with a host around a root that holds `snapshot` and shows
// its dashboard, laid out and painted once.
struct DashboardWindow {
  explicit DashboardWindow(vantry::ServiceSnapshot snapshot);

  // Replaces the page the way a refresh result does.
  void replace_page();

  // What the event loop does after a page was replaced. The window is
  // painted into an image: the offscreen platform paints the backing store
  // only when it gets round to it, which would leave painting out.
  void settle();

  // The same without painting: the offscreen platform repaints only on its
  // own timer, and then only the changed region, which a full render of the
  // window would overstate many times.
  void settle_without_paint();

  void paint();

  QWidget frame;
  QImage image{1280, 800, QImage::Format_ARGB32_Premultiplied};
  vantry::Vantry* root = nullptr;
  std::unique_ptr<toolkit_qt::Host> host;
};

// Times, once per iteration, a window getting its first dashboard of the
// snapshot `make` gives: the view builds the tree, the host renders it, and
// the event loop styles, lays out, shows and paints it. Making the snapshot
// and the window, and tearing them down, is left out.
// `prepare` may set up the root further before the page is built.
void measure_first_frame(benchmark::State& state,
                         const std::function<vantry::ServiceSnapshot()>& make,
                         const std::function<void(vantry::Vantry&)>& prepare = {});

// Runs the program's benchmarks in a Qt application with the window's
// style, offscreen unless the caller chose a platform.
int run_window_benchmarks(int argc, char** argv);

}  // namespace ui_bench
