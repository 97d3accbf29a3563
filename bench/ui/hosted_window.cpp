#include "hosted_window.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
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

[[noreturn]] void run_host(char* program, std::function<toolkit::WidgetBox()> make_root) {
  toolkit::AppDescriptor descriptor;
  descriptor.application_id = names::kDefaultApplicationId;
  descriptor.live_factory = std::move(make_root);
  descriptor.resizable = true;
  descriptor.decorations = true;
  char* arguments[] = {program, nullptr};
  toolkit::launch::run_or_exit(std::move(descriptor), 1, arguments);
}

void stop(QProcess& window) {
  window.kill();
  window.waitForFinished(5000);
}

}  // namespace

int run_against_own_window(int argc, char** argv, const char* name,
                           std::function<toolkit::WidgetBox()> make_root,
                           std::function<void()> warm_up) {
  use_offscreen_unless_set();
  if (argc > 1 && std::strcmp(argv[1], "--host") == 0) run_host(argv[0], std::move(make_root));

  PrivateSessionBus bus;
  if (auto started = bus.start(); !started) {
    std::fprintf(stderr, "%s: %s\n", name, started.error().c_str());
    return 1;
  }
  QCoreApplication application(argc, argv);
  QProcess window;
  window.setProcessChannelMode(QProcess::ForwardedChannels);
  window.start(QCoreApplication::applicationFilePath(), {"--host"});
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

}  // namespace ui_bench
