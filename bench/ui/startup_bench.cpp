// Process start to the first dashboard frame of the real `vantry` against
// the sandbox print system (CUPS_SERVER and friends from
// `eval "$(scripts/sandbox env)"`). Each is repeated; medians reported:
//   - StartToFirstAnswer: until the window's bridge first answers on the
//     bus (process start, Qt, the window, the loading view);
//   - StartToDashboard: spawn `vantry` offscreen on a private session bus
//     and ask its bridge for the page every 5 ms until the dashboard is
//     there. The host renders a page in the same cycle that builds it, so
//     this is start, first refresh (three list calls) and the dashboard
//     built and materialised; painting is not included.
//   - ScreenshotProcess: `vantry --screenshot FILE` from spawn to exit. It
//     adds the screenshot's fixed 300 ms settle, the paint, the PNG encoding
//     and the teardown.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "offscreen.h"
#include "session_bus.h"
#include "toolkit_qt/automation_names.h"

namespace {

namespace names = toolkit_qt::automation_names;

constexpr int kRepetitions = 15;
constexpr qint64 kLongestStartMs = 60000;
// Only the dashboard has this button.
const QString kDashboardMarker = QStringLiteral("vantry.diagnostics.open");

bool sandbox_prepared() {
  const char* server = std::getenv("CUPS_SERVER");
  return server && *server;
}

// The page the window shows now, or nothing while it does not answer.
std::optional<QString> shown_page(QDBusConnection& bus) {
  const QDBusMessage request = QDBusMessage::createMethodCall(
      names::kDefaultApplicationId, names::kObjectPath, names::kInterface, QStringLiteral("Show"));
  const QDBusMessage reply = bus.call(request, QDBus::Block, 5000);
  if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
    return std::nullopt;
  return reply.arguments().constFirst().toString();
}

void stop(QProcess& process) {
  process.kill();
  process.waitForFinished(10000);
}

// Starts the window and times it until `reached` holds for its page.
template <typename Reached>
void time_start(benchmark::State& state, Reached reached) {
  if (!sandbox_prepared())
    return state.SkipWithError("CUPS_SERVER is unset: eval \"$(scripts/sandbox env)\" first");
  QDBusConnection bus = QDBusConnection::sessionBus();
  for (auto _ : state) {
    QProcess window;
    window.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer clock;
    clock.start();
    window.start(QStringLiteral(VANTRY_APP), {});
    bool done = false;
    while (!done && clock.elapsed() < kLongestStartMs && window.state() != QProcess::NotRunning) {
      const auto page = shown_page(bus);
      done = page && reached(*page);
      if (!done) QThread::msleep(5);
    }
    state.SetIterationTime(static_cast<double>(clock.nsecsElapsed()) / 1e9);
    stop(window);
    if (!done) {
      state.SkipWithError("the window never got there");
      break;
    }
  }
}

// Until the bridge answers: process start, Qt, the window and the bus name.
void BM_StartToFirstAnswer(benchmark::State& state) {
  time_start(state, [](const QString&) { return true; });
}
BENCHMARK(BM_StartToFirstAnswer)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);

void BM_StartToDashboard(benchmark::State& state) {
  time_start(state, [](const QString& page) { return page.contains(kDashboardMarker); });
}
BENCHMARK(BM_StartToDashboard)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);

void BM_ScreenshotProcess(benchmark::State& state) {
  if (!sandbox_prepared())
    return state.SkipWithError("CUPS_SERVER is unset: eval \"$(scripts/sandbox env)\" first");
  QTemporaryDir directory;
  const QString path = directory.filePath("dashboard.png");
  for (auto _ : state) {
    QProcess window;
    window.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    window.start(QStringLiteral(VANTRY_APP), {"--screenshot", path});
    if (!window.waitForFinished(static_cast<int>(kLongestStartMs)) || window.exitCode() != 0) {
      stop(window);
      state.SkipWithError("vantry --screenshot failed");
      break;
    }
  }
}
BENCHMARK(BM_ScreenshotProcess)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
  ui_bench::use_offscreen_unless_set();
  ui_bench::PrivateSessionBus bus;
  if (auto started = bus.start(); !started) {
    std::fprintf(stderr, "startup bench: %s\n", started.error().c_str());
    return 1;
  }
  QCoreApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
