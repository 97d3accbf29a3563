// What a refresh costs as a print server grows, beside the command-line
// tools that show the same: `lpstat -W all -o` (jobs) plus `lpstat -l -p`
// (printers), in the same run, interleaved round by round so that both meet
// the same load. The sandbox grows from 50 queues and 2,000 jobs to 500
// queues and 20,000 (a quarter of them waiting); prints medians, the ratio
// to the tools at each size and how each grew.
//
// Usage: refresh_scale_bench [ROUNDS]   (default 9)
//   VANTRY_BENCH_SANDBOX_DIR chooses the sandbox folder.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "bench_sandbox.h"
#include "model/refresh.h"
#include "printing/system_service.h"

namespace {

struct Case {
  const char* name;
  std::function<bool()> run;
  std::vector<double> times;
  double median() {
    std::sort(times.begin(), times.end());
    return times.empty() ? 0.0 : times[times.size() / 2];
  }
};

bool refresh(printing::PrintingService& service, bool history_open) {
  auto snapshot = vantry::read_snapshot(service, vantry::Slot<printing::ScannerDevice>{},
                                        vantry::job_query(history_open));
  return snapshot.printers.has_value() && snapshot.documents.has_value();
}

// What a refresh read before: every active job and the newest 100 finished.
bool every_job(printing::PrintingService& service) {
  return service.queues().has_value() && service.jobs().has_value();
}

std::vector<Case> cases(printing::PrintingService& service) {
  return {
      {"refresh", [&] { return refresh(service, false); }, {}},
      {"refresh, history open", [&] { return refresh(service, true); }, {}},
      {"every active job (before)", [&] { return every_job(service); }, {}},
      {"lpstat -W all -o", [] { return bench_sandbox::run_quietly("lpstat -W all -o") == 0; }, {}},
      {"lpstat -l -p", [] { return bench_sandbox::run_quietly("lpstat -l -p") == 0; }, {}},
  };
}

// Returns the medians in milliseconds, in the order of cases().
std::vector<double> measure(int rounds) {
  auto service = printing::make_system_service();
  auto all = cases(*service);
  for (auto& one : all) one.run();  // warm the scheduler's caches
  for (int round = 0; round < rounds; ++round) {
    for (auto& one : all) {
      auto started = std::chrono::steady_clock::now();
      if (!one.run()) std::fprintf(stderr, "refresh_scale_bench: %s failed\n", one.name);
      one.times.push_back(
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started)
              .count());
    }
  }
  std::vector<double> medians;
  for (auto& one : all) medians.push_back(one.median());
  return medians;
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
  // A server's size: no job limit, state written now and then.
  setenv("VANTRY_SANDBOX_SERVER", "1", 1);
  if (!bench_sandbox::start()) {
    std::fprintf(stderr, "refresh_scale_bench: the sandbox print system did not start\n");
    return 1;
  }
  const std::vector<std::pair<int, int>> sizes = {{50, 2000}, {500, 20000}};
  std::vector<std::vector<double>> results;
  for (auto [printers, jobs] : sizes) {
    auto started = std::chrono::steady_clock::now();
    bench_sandbox::populate(printers, jobs);
    std::fprintf(stderr, "refresh_scale_bench: %d queues and %d jobs ready after %.0f s\n",
                 printers, jobs,
                 std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
    results.push_back(measure(rounds));
    // Said at once: filling the larger scheduler takes many minutes.
    const auto& r = results.back();
    std::printf(
        "at %d queues and %d jobs, median ms of %d rounds: refresh %.1f, history open "
        "%.1f, every active job %.1f, lpstat -W all -o %.1f, lpstat -l -p %.1f\n",
        printers, jobs, rounds, r[0], r[1], r[2], r[3], r[4]);
    std::fflush(stdout);
  }
  bench_sandbox::stop();

  auto service = printing::make_system_service();
  const auto names = cases(*service);
  std::printf("median ms of %d rounds   %10s %10s %8s\n", rounds, "2,000", "20,000", "growth");
  for (std::size_t i = 0; i < names.size(); ++i) {
    std::printf("%-26s %10.1f %10.1f %7.2fx\n", names[i].name, results[0][i], results[1][i],
                results[1][i] / results[0][i]);
  }
  for (std::size_t size = 0; size < results.size(); ++size) {
    const auto& r = results[size];
    const double tools = r[3] + r[4];
    std::printf("at %d jobs: refresh / both lpstat = %.2f (history open %.2f, before %.2f)\n",
                sizes[size].second, r[0] / tools, r[1] / tools, r[2] / tools);
  }
  const double tools_growth = (results[1][3] + results[1][4]) / (results[0][3] + results[0][4]);
  std::printf("growth 2,000 -> 20,000: refresh %.2fx, both lpstat %.2fx\n",
              results[1][0] / results[0][0], tools_growth);
  return 0;
}
