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

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QProcess>
#include <cstdio>
#include <cstring>
#include <memory>

#include "offscreen.h"
#include "session_bus.h"
#include "shared/large_snapshot.h"
#include "surface/vantry.h"
#include "toolkit/launch.h"
#include "toolkit_qt/automation_names.h"

namespace {

namespace names = toolkit_qt::automation_names;

[[noreturn]] void run_host(char* program) {
  toolkit::AppDescriptor descriptor;
  descriptor.application_id = names::kDefaultApplicationId;
  descriptor.live_factory = [] {
    auto root = vantry::Vantry::without_refresh(vantry::Services{});
    auto snapshot = vantry::bench::large_snapshot();
    snapshot.printers->resize(3);
    snapshot.documents->resize(30);
    root->snapshot = std::move(snapshot);
    root->show_dashboard();
    return toolkit::WidgetBox(std::move(root));
  };
  descriptor.resizable = true;
  descriptor.decorations = true;
  char* arguments[] = {program, nullptr};
  toolkit::launch::run_or_exit(std::move(descriptor), 1, arguments);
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
  ui_bench::use_offscreen_unless_set();
  if (argc > 1 && std::strcmp(argv[1], "--host") == 0) run_host(argv[0]);

  ui_bench::PrivateSessionBus bus;
  if (auto started = bus.start(); !started) {
    std::fprintf(stderr, "automation bench: %s\n", started.error().c_str());
    return 1;
  }
  QCoreApplication application(argc, argv);
  QProcess window;
  window.setProcessChannelMode(QProcess::ForwardedChannels);
  window.start(QCoreApplication::applicationFilePath(), {"--host"});
  if (!ui_bench::wait_for_bus_name(names::kDefaultApplicationId, 60000)) {
    std::fprintf(stderr, "automation bench: the window never appeared on the bus\n");
    window.kill();
    window.waitForFinished(5000);
    return 1;
  }
  // The first answer waits for the window's first frame; it is not a round trip.
  call(QStringLiteral("Show"));
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  window.kill();
  window.waitForFinished(5000);
  return 0;
}
