// A refresh against a scheduler that stopped answering (SIGSTOP): how long
// until the window has its answer, which is the unavailable-information
// card. Aim: the list time limit plus at most 100 ms.
#include <benchmark/benchmark.h>
#include <signal.h>

#include <cstdlib>
#include <fstream>

#include "model/refresh.h"
#include "printing/system_service.h"

namespace {

int cupsd_pid() {
  const char* folder = std::getenv("VANTRY_SANDBOX_DIR");
  std::ifstream in(std::string(folder ? folder : "") + "/run/cupsd.pid");
  int pid = 0;
  in >> pid;
  return pid;
}

void BM_RefreshWithStoppedScheduler(benchmark::State& state) {
  const int pid = cupsd_pid();
  if (pid <= 0) {
    state.SkipWithError("no cupsd.pid in the bench sandbox");
    return;
  }
  auto service = printing::make_system_service();
  kill(pid, SIGSTOP);
  bool answered = true;
  for (auto _ : state) {
    auto snapshot = vantry::read_snapshot(*service);
    answered = snapshot.printers.has_value() || snapshot.documents.has_value();
    benchmark::DoNotOptimize(snapshot);
  }
  kill(pid, SIGCONT);
  if (answered) state.SkipWithError("the stopped scheduler answered");
}

BENCHMARK(BM_RefreshWithStoppedScheduler)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
