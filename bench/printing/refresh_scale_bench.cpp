// What a refresh costs as a print server grows, beside the command-line
// tools that show the same: `lpstat -W all -o` (jobs) plus `lpstat -l -p`
// (printers), in the same run, interleaved round by round so that both meet
// the same load. The sandbox grows from 50 queues and 2,000 jobs to 500
// queues and 20,000 (a quarter of them waiting); prints medians, the ratio
// to the tools at each size and how each grew from the first size to the
// last.
//
// Usage: refresh_scale_bench [--keep] [ROUNDS] [QUEUES:JOBS...]
//   ROUNDS defaults to 9, the sizes to 50:2000 500:20000 (they only grow).
//   --keep leaves the sandbox running, and a later run takes it over with
//   what it holds: filling 20,000 jobs takes many minutes, so the sizes can
//   be measured again, or at other rounds, without filling anew.
//   VANTRY_BENCH_SANDBOX_DIR chooses the sandbox folder.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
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
      // The window's first refresh: its counts start from nothing.
      {"first refresh", [] { return refresh(*printing::make_system_service(), false); }, {}},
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

struct Options {
  int rounds = 9;
  bool keep = false;
  std::vector<std::pair<int, int>> sizes;
};

Options options_from(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    std::string_view argument = argv[i];
    if (argument == "--keep") {
      options.keep = true;
    } else if (auto colon = argument.find(':'); colon != std::string_view::npos) {
      options.sizes.emplace_back(std::atoi(argv[i]), std::atoi(argv[i] + colon + 1));
    } else {
      options.rounds = std::max(1, std::atoi(argv[i]));
    }
  }
  if (options.sizes.size() < 2) options.sizes = {{50, 2000}, {500, 20000}};
  return options;
}

double load_average() {
  double load[1] = {0.0};
  return getloadavg(load, 1) == 1 ? load[0] : -1.0;
}

}  // namespace

int main(int argc, char** argv) {
  const Options options = options_from(argc, argv);
  const int rounds = options.rounds;
  // A server's size: no job limit, state written now and then.
  setenv("VANTRY_SANDBOX_SERVER", "1", 1);
  if (!bench_sandbox::start_or_reuse()) {
    std::fprintf(stderr, "refresh_scale_bench: the sandbox print system did not start\n");
    return 1;
  }
  const auto& sizes = options.sizes;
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
        "at %d queues and %d jobs, median ms of %d rounds (load %.2f): refresh %.1f, first "
        "refresh %.1f, history open %.1f, every active job %.1f, lpstat -W all -o %.1f, "
        "lpstat -l -p %.1f\n",
        printers, jobs, rounds, load_average(), r[0], r[1], r[2], r[3], r[4], r[5]);
    std::fflush(stdout);
  }
  if (!options.keep) bench_sandbox::stop();

  auto service = printing::make_system_service();
  const auto names = cases(*service);
  const auto& first = results.front();
  const auto& last = results.back();
  std::printf("median ms of %d rounds   %10d %10d %8s\n", rounds, sizes.front().second,
              sizes.back().second, "growth");
  for (std::size_t i = 0; i < names.size(); ++i) {
    std::printf("%-26s %10.1f %10.1f %7.2fx\n", names[i].name, first[i], last[i],
                last[i] / first[i]);
  }
  for (std::size_t size = 0; size < results.size(); ++size) {
    const auto& r = results[size];
    const double tools = r[4] + r[5];
    std::printf(
        "at %d jobs: refresh / both lpstat = %.2f (first %.2f, history open %.2f, before %.2f)\n",
        sizes[size].second, r[0] / tools, r[1] / tools, r[2] / tools, r[3] / tools);
  }
  const double tools_growth = (last[4] + last[5]) / (first[4] + first[5]);
  std::printf("growth %d -> %d jobs: refresh %.2fx, history open %.2fx, both lpstat %.2fx\n",
              sizes.front().second, sizes.back().second, last[0] / first[0], last[2] / first[2],
              tools_growth);
  return 0;
}
