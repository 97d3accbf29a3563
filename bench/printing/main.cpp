// Benchmarks of the print system service against a sandbox with 50
// printers and 2,000 jobs, beside the CUPS command-line tools doing the
// same on the same scheduler.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>

#include "bench_sandbox.h"

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  if (!bench_sandbox::start()) {
    std::fprintf(stderr, "printing_bench: the sandbox print system did not start\n");
    return 1;
  }
  auto started = std::chrono::steady_clock::now();
  bench_sandbox::population() = bench_sandbox::populate(50, 2000);
  std::fprintf(stderr, "printing_bench: 50 printers and 2,000 jobs ready after %.1f s\n",
               std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  bench_sandbox::stop();
  return 0;
}
