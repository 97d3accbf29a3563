// One automation round trip (aim: under 10 ms) against a window whose
// snapshot holds the first three printers of the large snapshot: the pages
// stay small, so what is measured is the bridge and the update loop rather
// than building pages (the dashboard benchmark covers those). The benchmark
// starts that window itself, as the resources benchmark does: this program,
// run with --host, launches the real window (offscreen, with the D-Bus
// bridge) on a private session bus. Measured over the bus from this process:
//   - Show: the page as text;
//   - Press: a press and its answer (once handled and the new page built),
//     from a window that finished the page before; both presses timed;
//   - PressAndShow: a press that changes the page (dashboard to device help
//     and back), each followed by the Show that sees the new page; the time
//     is for both presses and their Shows.
// Beside the waits, each reports the window's own CPU time per press, which
// the machine's load moves far less.

#include <benchmark/benchmark.h>

#include <QDBusConnection>
#include <QDBusMessage>

#include "hosted_window.h"
#include "shared/large_snapshot.h"
#include "surface/vantry.h"
#include "toolkit_qt/automation_names.h"

namespace {

namespace names = toolkit_qt::automation_names;

toolkit::WidgetBox small_root() {
  auto root = vantry::Vantry::without_refresh(vantry::Services{});
  auto snapshot = vantry::bench::large_snapshot();
  snapshot.printers->resize(3);
  snapshot.documents->resize(30);
  root->snapshot = std::move(snapshot);
  root->show_dashboard();
  return toolkit::WidgetBox(std::move(root));
}

QDBusMessage call(const QString& method, const QList<QVariant>& arguments = {}) {
  QDBusMessage request = QDBusMessage::createMethodCall(
      names::kDefaultApplicationId, names::kObjectPath, names::kInterface, method);
  request.setArguments(arguments);
  return QDBusConnection::sessionBus().call(request, QDBus::Block, 10000);
}

bool answered(const QDBusMessage& reply) { return reply.type() == QDBusMessage::ReplyMessage; }

void BM_Show(benchmark::State& state) {
  for (auto _ : state) {
    const QDBusMessage reply = call(QStringLiteral("Show"));
    if (!answered(reply)) return state.SkipWithError("the window did not answer Show");
    benchmark::DoNotOptimize(reply.arguments().constFirst().toString().size());
  }
}
BENCHMARK(BM_Show)->Unit(benchmark::kMillisecond)->UseRealTime();

// Presses `id` and checks with Show that the page now holds `marker`.
bool press_and_see(const QString& id, const QString& marker) {
  if (!answered(call(QStringLiteral("Press"), {id, 0}))) return false;
  const QDBusMessage shown = call(QStringLiteral("Show"));
  return answered(shown) && shown.arguments().constFirst().toString().contains(marker);
}

// Brings the window back to the dashboard, wherever an earlier benchmark
// left it.
void back_to_dashboard() {
  const QDBusMessage shown = call(QStringLiteral("Show"));
  if (answered(shown) && shown.arguments().constFirst().toString().contains("vantry.back")) {
    call(QStringLiteral("Press"), {QStringLiteral("vantry.back"), 0});
  }
}

// A press and its answer, from a window that has finished the page before:
// the answer comes once the press was handled and the new page built. The
// time is for both presses (to device help and back).
void BM_Press(benchmark::State& state) {
  back_to_dashboard();
  double window_cpu = 0.0;
  for (auto _ : state) {
    for (const char* id : {"vantry.diagnostics.open", "vantry.back"}) {
      state.PauseTiming();
      // Show is answered only once the window has laid out and painted
      // what came before.
      call(QStringLiteral("Show"));
      const double cpu_before = ui_bench::window_cpu_ms();
      state.ResumeTiming();
      if (!answered(call(QStringLiteral("Press"), {QString::fromLatin1(id), 0}))) {
        return state.SkipWithError("a press was not answered");
      }
      state.PauseTiming();
      window_cpu += ui_bench::window_cpu_ms() - cpu_before;
      state.ResumeTiming();
    }
  }
  // The window's own work for one press, to its answer.
  state.counters["window_cpu_ms_per_press"] =
      window_cpu / static_cast<double>(2 * state.iterations());
}
BENCHMARK(BM_Press)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PressAndShow(benchmark::State& state) {
  const QString help = QStringLiteral("vantry.diagnostics.open");
  const QString back = QStringLiteral("vantry.back");
  back_to_dashboard();
  const double cpu_before = ui_bench::window_cpu_ms();
  for (auto _ : state) {
    if (!press_and_see(help, back) || !press_and_see(back, help)) {
      return state.SkipWithError("a press did not change the page");
    }
  }
  // With laying out and painting the new page, which the Show waits for.
  state.counters["window_cpu_ms_per_press"] =
      (ui_bench::window_cpu_ms() - cpu_before) / static_cast<double>(2 * state.iterations());
}
BENCHMARK(BM_PressAndShow)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  // The first answer waits for the window's first frame; it is not a round trip.
  return ui_bench::run_against_own_window(argc, argv, "automation bench", small_root,
                                          [] { call(QStringLiteral("Show")); });
}
