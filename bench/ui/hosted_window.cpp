/*
 * Runs one executable as two processes. Started with --host, it becomes the real window, built by
 * `make_root`. Otherwise it starts a private session bus, relaunches itself with --host, waits for
 * the window's bus name, runs the benchmarks against it and kills it at the end. The child's pid
 * is kept in file-scope state so `window_cpu_ms` can read its CPU time from /proc.
 */
#include "hosted_window.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <cstdio>
#include <cstring>

#include "offscreen.h"
#include "session_bus.h"
#include "toolkit/launch.h"
#include "toolkit_qt/automation_names.h"

namespace ui_bench {

namespace {

namespace names = toolkit_qt::automation_names;

// Only the program name is passed on, so --host never reaches the launcher.
[[noreturn]] void run_host(char* program, std::function<toolkit::WidgetBox()> make_root) {
  toolkit::AppDescriptor descriptor;
  descriptor.application_id = names::kDefaultApplicationId;
  descriptor.live_factory = std::move(make_root);
  descriptor.resizable = true;
  descriptor.decorations = true;
  char* arguments[] = {program, nullptr};
  toolkit::launch::run_or_exit(std::move(descriptor), 1, arguments);
}

// Set once the child starts; 0 until then, which makes `window_cpu_ms` return 0.
qint64 window_pid = 0;

void stop(QProcess& window) {
  window.kill();
  // Waits up to 5 seconds for the killed child to exit.
  window.waitForFinished(5000);
}

}  // namespace

int run_against_own_window(int argc, char** argv, const char* name,
                           std::function<toolkit::WidgetBox()> make_root,
                           std::function<void()> warm_up) {
  use_offscreen_unless_set();
  // `run_host` never returns, so everything after this runs only in the measuring process.
  if (argc > 1 && std::strcmp(argv[1], "--host") == 0) run_host(argv[0], std::move(make_root));

  PrivateSessionBus bus;
  if (auto started = bus.start(); !started) {
    std::fprintf(stderr, "%s: %s\n", name, started.error().c_str());
    return 1;
  }
  QCoreApplication application(argc, argv);
  QProcess window;
  window.setProcessChannelMode(QProcess::ForwardedChannels);
  // The same executable is relaunched, with its output forwarded to this process's streams.
  window.start(QCoreApplication::applicationFilePath(), {"--host"});
  window_pid = window.processId();
  // Gives the window up to 60 seconds to claim its name; without it no call could be answered.
  if (!wait_for_bus_name(names::kDefaultApplicationId, 60000)) {
    std::fprintf(stderr, "%s: the window never appeared on the bus\n", name);
    stop(window);
    return 1;
  }
  if (warm_up) warm_up();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
    stop(window);
    return 1;
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  stop(window);
  return 0;
}

double window_cpu_ms() {
  if (window_pid == 0) return 0.0;
  QFile stat(QStringLiteral("/proc/%1/stat").arg(window_pid));
  if (!stat.open(QIODevice::ReadOnly)) return 0.0;
  const QString line = QString::fromLatin1(stat.readAll());
  // utime and stime are the 12th and 13th fields after the parenthesised name.
  const QStringList fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
  if (fields.size() < 13) return 0.0;
  const double ticks = fields[11].toDouble() + fields[12].toDouble();
  // Ticks become milliseconds: for example, 250 ticks at 100 per second is 2500 ms.
  return 1000.0 * ticks / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

}  // namespace ui_bench
