// One automation round trip (aim: under 5 ms) against a window whose
// snapshot holds the first three printers of the large snapshot: the pages
// stay small, so what is measured is the bridge and the update loop rather
// than building pages (the dashboard benchmark covers those). The benchmark
// starts that window itself, as the resources benchmark does: this program,
// run with --host, launches the real window (offscreen, with the D-Bus
// bridge) on a private session bus. Measured over the bus from this process:
//   - Show: the page as text;
//   - PressAndShow: a press that changes the page (dashboard to device help
//     and back), each followed by the Show that sees the new page; the time
//     is for both presses and their Shows.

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

void BM_PressAndShow(benchmark::State& state) {
  const QString help = QStringLiteral("vantry.diagnostics.open");
  const QString back = QStringLiteral("vantry.back");
  for (auto _ : state) {
    if (!press_and_see(help, back) || !press_and_see(back, help)) {
      return state.SkipWithError("a press did not change the page");
    }
  }
}
BENCHMARK(BM_PressAndShow)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  // The first answer waits for the window's first frame; it is not a round trip.
  return ui_bench::run_against_own_window(argc, argv, "automation bench", small_root,
                                          [] { call(QStringLiteral("Show")); });
}
