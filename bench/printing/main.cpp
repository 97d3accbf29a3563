// Benchmarks of the print system service against a sandbox with 50
// printers and 2,000 jobs, beside the CUPS command-line tools doing the
// same on the same scheduler.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "bench_sandbox.h"

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  if (!bench_sandbox::start()) {
    std::fprintf(stderr, "printing_bench: the sandbox print system did not start\n");
    return 1;
  }
  bench_sandbox::population() = bench_sandbox::populate(50, 2000);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  bench_sandbox::stop();
  return 0;
}
