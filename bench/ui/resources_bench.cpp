// `vantryctl resources` against a window whose snapshot holds 50 printers and
// 2,000 documents (aim: under 50 ms). The benchmark starts that window
// itself: this same program, run with --host, launches the real window
// (offscreen, with the D-Bus bridge) around a root that holds the snapshot,
// on a private session bus. Measured, from the inside out:
//   - the bridge's listing built in-process, without a bus;
//   - one Resources call over the bus from this process (listing, both
//     sides' marshalling and the transfer);
//   - the whole `vantryctl resources` process, readable and --json, from
//     spawn to exit (process start, bus connection, call, parse, print);
//   - `vantryctl show` as the cost of a vantryctl run with a small answer.

#include <benchmark/benchmark.h>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QProcess>
#include <memory>

#include "hosted_window.h"
#include "shared/large_snapshot.h"
#include "surface/vantry.h"
#include "toolkit_qt/automation.h"
#include "toolkit_qt/automation_names.h"

namespace {

namespace names = toolkit_qt::automation_names;

std::unique_ptr<vantry::Vantry> large_root() {
  auto root = vantry::Vantry::without_refresh(vantry::Services{});
  root->snapshot = vantry::bench::large_snapshot();
  root->show_dashboard();
  return root;
}

void BM_ResourcesListingInProcess(benchmark::State& state) {
  auto root = large_root();
  toolkit_qt::Automation automation([&root]() -> toolkit::Widget& { return *root; }, [] {});
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::string listing = automation.resources_json();
    bytes = listing.size();
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_ResourcesListingInProcess)->Unit(benchmark::kMillisecond);

void BM_ResourcesCallOverBus(benchmark::State& state) {
  QDBusConnection bus = QDBusConnection::sessionBus();
  const QDBusMessage request =
      QDBusMessage::createMethodCall(names::kDefaultApplicationId, names::kObjectPath,
                                     names::kInterface, QStringLiteral("Resources"));
  for (auto _ : state) {
    const QDBusMessage reply = bus.call(request);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
      state.SkipWithError("the window did not answer Resources");
      break;
    }
    const std::string text = reply.arguments().constFirst().toString().toStdString();
    benchmark::DoNotOptimize(text.data());
  }
}
BENCHMARK(BM_ResourcesCallOverBus)->Unit(benchmark::kMillisecond)->UseRealTime();

void run_vantryctl(benchmark::State& state, const QStringList& arguments) {
  for (auto _ : state) {
    QProcess process;
    process.start(QStringLiteral(VANTRYCTL), arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
      state.SkipWithError("vantryctl failed");
      break;
    }
    benchmark::DoNotOptimize(process.readAllStandardOutput().size());
  }
}

void BM_VantryctlResources(benchmark::State& state) { run_vantryctl(state, {"resources"}); }
BENCHMARK(BM_VantryctlResources)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_VantryctlResourcesJson(benchmark::State& state) {
  run_vantryctl(state, {"resources", "--json"});
}
BENCHMARK(BM_VantryctlResourcesJson)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_VantryctlShow(benchmark::State& state) { run_vantryctl(state, {"show"}); }
BENCHMARK(BM_VantryctlShow)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  return ui_bench::run_against_own_window(argc, argv, "resources bench",
                                          [] { return toolkit::WidgetBox(large_root()); });
}
