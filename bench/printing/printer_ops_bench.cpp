// Printer operations beside the command-line tools: pause (cupsdisable),
// resume (cupsenable + cupsaccept), preferred printer (lpoptions -d),
// discovery and adding a driverless printer (lpadmin -m everywhere).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "bench_sandbox.h"
#include "printing/system_service.h"

namespace {

using bench_sandbox::population;
using bench_sandbox::run_quietly;

// Only the pause is timed. Enabling the queue again off the clock gives each round an enabled
// queue to pause, and the idle queue has no jobs to print.
void BM_Pause_Service(benchmark::State& state) {
  auto service = printing::make_system_service();
  const std::string& queue = population().idle_queue;
  for (auto _ : state) {
    if (!service->set_enabled(queue, false)) state.SkipWithError("pause failed");
    state.PauseTiming();
    service->set_enabled(queue, true);
    state.ResumeTiming();
  }
}

// The queue is enabled again through the service, not a tool, so the cleanup is the same in both
// pause benchmarks.
void BM_Pause_Cupsdisable(benchmark::State& state) {
  auto service = printing::make_system_service();
  const std::string& queue = population().idle_queue;
  for (auto _ : state) {
    run_quietly("cupsdisable " + queue);
    state.PauseTiming();
    service->set_enabled(queue, true);
    state.ResumeTiming();
  }
}

void BM_Resume_Service(benchmark::State& state) {
  auto service = printing::make_system_service();
  const std::string& queue = population().idle_queue;
  for (auto _ : state) {
    state.PauseTiming();
    // Disabling off the clock gives each round a paused queue to resume.
    service->set_enabled(queue, false);
    state.ResumeTiming();
    if (!service->set_enabled(queue, true)) state.SkipWithError("resume failed");
  }
}

void BM_Resume_Cupsenable(benchmark::State& state) {
  auto service = printing::make_system_service();
  const std::string& queue = population().idle_queue;
  for (auto _ : state) {
    state.PauseTiming();
    service->set_enabled(queue, false);
    state.ResumeTiming();
    // Two processes run, and the second runs only if the first exits 0. Both are inside the clock.
    run_quietly("cupsenable " + queue + " && cupsaccept " + queue);
  }
}

void BM_SetDefault_Service(benchmark::State& state) {
  auto service = printing::make_system_service();
  int turn = 0;
  for (auto _ : state) {
    // The default changes every round: round 0 has turn 0 and picks Studio_Photo, round 1 has turn
    // 1 and picks Office_Laser, and so on.
    const char* queue = turn++ % 2 ? "Office_Laser" : "Studio_Photo";
    if (!service->set_default(queue)) state.SkipWithError("set_default failed");
  }
  // After the rounds, Office_Laser is made the default again, so later benchmarks see the same
  // default whatever the round count.
  service->set_default("Office_Laser");
}

void BM_SetDefault_Lpoptions(benchmark::State& state) {
  int turn = 0;
  for (auto _ : state) {
    run_quietly(std::string("lpoptions -d ") + (turn++ % 2 ? "Office_Laser" : "Studio_Photo"));
  }
  // Restores the same default as BM_SetDefault_Service does.
  run_quietly("lpoptions -d Office_Laser");
}

void BM_Discover_Service(benchmark::State& state) {
  auto service = printing::make_system_service();
  std::size_t found = 0;
  for (auto _ : state) {
    // A failed discovery ends the benchmark with the service's error text. Otherwise the printers
    // counter keeps the count from the last round.
    auto printers = service->discover_driverless();
    if (!printers) {
      state.SkipWithError(printers.error().text.c_str());
      return;
    }
    found = printers->size();
  }
  state.counters["printers"] = static_cast<double>(found);
}

void BM_Add_Service(benchmark::State& state) {
  auto service = printing::make_system_service();
  int n = 0;
  for (auto _ : state) {
    // The name has spaces ("Bench add 1", "Bench add 2", …). The cleanup below removes
    // Bench_add_<n>, the same name with its spaces as underscores.
    std::string name = "Bench add " + std::to_string(++n);
    // The virtual printer's URI comes from populate(), so the benchmark needs the population
    // filled before it runs.
    if (!service->add_driverless(population().printer_uri, name)) state.SkipWithError("add failed");
    state.PauseTiming();
    run_quietly("lpadmin -x Bench_add_" + std::to_string(n));
    state.ResumeTiming();
  }
}

void BM_Add_Lpadmin(benchmark::State& state) {
  int n = 0;
  for (auto _ : state) {
    std::string name = "Bench_cli_" + std::to_string(++n);
    // `-m everywhere` asks the printer for its description each time. populate() avoids this by
    // copying one shared PPD file.
    run_quietly("lpadmin -p " + name + " -E -v " + population().printer_uri + " -m everywhere");
    state.PauseTiming();
    run_quietly("lpadmin -x " + name);
    state.ResumeTiming();
  }
}

// Steps outside the clock would otherwise multiply the run time.
constexpr int kPrinterOpRounds = 40;

// lpadmin returns before the scheduler has built the queue's description;
// the service waits for it. This one waits for it too.
void BM_Add_LpadminUntilReady(benchmark::State& state) {
  int n = 0;
  for (auto _ : state) {
    std::string name = "Bench_ready_" + std::to_string(++n);
    run_quietly("lpadmin -p " + name + " -E -v " + population().printer_uri + " -m everywhere");
    // CUPS_SERVERROOT comes from the environment the sandbox start exported.
    auto ppd = std::filesystem::path(std::getenv("CUPS_SERVERROOT")) / "ppd" / (name + ".ppd");
    // Polls every 5 ms, up to 1000 times (about 5 s). A PPD that never appears makes the round
    // time the full wait, not fail.
    for (int wait = 0; wait < 1000 && !std::filesystem::exists(ppd); ++wait) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    state.PauseTiming();
    run_quietly("lpadmin -x " + name);
    state.ResumeTiming();
  }
}

// Cheap enable toggles run 40 rounds, setting the default and adding a printer run 10, and
// discovery runs 3.
BENCHMARK(BM_Pause_Service)->Unit(benchmark::kMillisecond)->Iterations(kPrinterOpRounds);
BENCHMARK(BM_Pause_Cupsdisable)->Unit(benchmark::kMillisecond)->Iterations(kPrinterOpRounds);
BENCHMARK(BM_Resume_Service)->Unit(benchmark::kMillisecond)->Iterations(kPrinterOpRounds);
BENCHMARK(BM_Resume_Cupsenable)->Unit(benchmark::kMillisecond)->Iterations(kPrinterOpRounds);
BENCHMARK(BM_SetDefault_Service)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_SetDefault_Lpoptions)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_Discover_Service)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Add_Service)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_Add_Lpadmin)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_Add_LpadminUntilReady)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
