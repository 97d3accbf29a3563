// What running a child through the command runner costs: the keeper process
// (an extra fork, and collecting everything the child left) against the
// engine's own run time of about a second. Measured with a caller that holds
// little memory and with one that holds a scanned document's worth, since
// forking copies the caller's page tables.
#include <cstring>
#include <vector>

#include <benchmark/benchmark.h>

#include "process/run.h"

namespace {

using namespace std::chrono_literals;

void run_once(benchmark::State& state, const process::PreparedCommand& command) {
  for (auto _ : state) {
    auto result = process::run_prepared_with_limits(command, process::StandardInput::kNone, 1 << 20,
                                                    1 << 20, 60s);
    if (!result || !result->status.success()) state.SkipWithError("the child failed");
  }
}

void BM_RunTrue(benchmark::State& state) {
  // Touched, so the pages are really there to be copied on fork.
  std::vector<char> held(static_cast<std::size_t>(state.range(0)) << 20);
  std::memset(held.data(), 1, held.size());
  run_once(state, {"true", {}, {}});
  benchmark::DoNotOptimize(held.data());
}
BENCHMARK(BM_RunTrue)->Arg(0)->Arg(512)->Unit(benchmark::kMicrosecond)->UseRealTime();

// A child that leaves a process of its own session running, which the
// keeper must find and end.
void BM_RunLeavingAProcess(benchmark::State& state) {
  run_once(state, {"sh", {"-c", "setsid sleep 60 >/dev/null 2>&1 &"}, {}});
}
BENCHMARK(BM_RunLeavingAProcess)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
