// The three list calls of a refresh, and the command-line tools that show
// the same: `lpstat -W all -o` (every job) and `lpstat -l -p` (printers).
#include <benchmark/benchmark.h>

#include "bench_sandbox.h"
#include "printing/system_service.h"

namespace {

// `call` is a pointer to a PrintingService member function that takes no arguments. Its result has
// a bool test, `error().text` and `->size()`.
template <typename Call>
void measure(benchmark::State& state, Call call) {
  auto service = printing::make_system_service();
  std::size_t count = 0;
  for (auto _ : state) {
    // The call goes through the pointer to member on the service made once before the loop. So
    // each round times only the list call, not making the service.
    auto result = (service.get()->*call)();
    if (!result) {
      // A failed call ends the benchmark at once, with the service's error text as the reason.
      state.SkipWithError(result.error().text.c_str());
      return;
    }
    count = result->size();
    benchmark::DoNotOptimize(result);
  }
  // The records counter holds the size of the last round's list, not a sum over rounds.
  state.counters["records"] = static_cast<double>(count);
}

void BM_Queues(benchmark::State& state) { measure(state, &printing::PrintingService::queues); }
void BM_Jobs(benchmark::State& state) { measure(state, &printing::PrintingService::jobs); }
void BM_Scanners(benchmark::State& state) { measure(state, &printing::PrintingService::scanners); }

// The three calls run in this order each round, and the time covers all three. Failure of any one
// skips the benchmark.
void BM_Refresh(benchmark::State& state) {
  auto service = printing::make_system_service();
  for (auto _ : state) {
    auto queues = service->queues();
    auto jobs = service->jobs();
    auto scanners = service->scanners();
    if (!queues || !jobs || !scanners) {
      state.SkipWithError("a list call failed");
      return;
    }
    benchmark::DoNotOptimize(queues);
    benchmark::DoNotOptimize(jobs);
  }
}

// The command line itself is the skip message, so a report shows which tool failed.
void command(benchmark::State& state, const char* line) {
  for (auto _ : state) {
    if (bench_sandbox::run_quietly(line) != 0) {
      state.SkipWithError(line);
      return;
    }
  }
}

// lpstat lists at most 500 of the jobs; the service returns all of them.
void BM_LpstatJobs(benchmark::State& state) { command(state, "lpstat -W all -o"); }
void BM_LpstatPrinters(benchmark::State& state) { command(state, "lpstat -l -p"); }
// With `&&`, the printer listing runs only when the job listing exits 0. The time covers both
// processes one after the other.
void BM_LpstatBoth(benchmark::State& state) { command(state, "lpstat -W all -o && lpstat -l -p"); }

BENCHMARK(BM_Queues)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Jobs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Scanners)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Refresh)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LpstatJobs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LpstatPrinters)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LpstatBoth)->Unit(benchmark::kMillisecond);

}  // namespace
