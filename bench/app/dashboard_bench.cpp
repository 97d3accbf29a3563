// Building the dashboard and the automation tree from a large snapshot: 50
// printers and 2,000 documents, the size a busy office print server shows.

#include <benchmark/benchmark.h>

#include "automation/resources.h"
#include "shared/large_snapshot.h"
#include "surface/vantry.h"
#include "surface/views/dashboard.h"
#include "surface/views/pages.h"

namespace vantry {
namespace {

using bench::large_snapshot;

// Times building the dashboard from a large snapshot. The root and the snapshot are made once,
// outside the loop, so only the build is measured, and DoNotOptimize keeps the unused result from
// being dropped.
void BM_BuildDashboard(benchmark::State& state) {
  auto root = Vantry::without_refresh(Services{});
  const auto snapshot = large_snapshot();
  for (auto _ : state) {
    auto page = build_dashboard(*root, snapshot, std::nullopt);
    benchmark::DoNotOptimize(page);
  }
}
BENCHMARK(BM_BuildDashboard)->Unit(benchmark::kMillisecond);

void BM_BuildQueue(benchmark::State& state) {
  auto root = Vantry::without_refresh(Services{});
  const auto snapshot = large_snapshot();
  for (auto _ : state) {
    // Both optional arguments of the queue page are left unset, as for the dashboard.
    auto page = build_queue_page(*root, snapshot, std::nullopt, std::nullopt);
    benchmark::DoNotOptimize(page);
  }
}
BENCHMARK(BM_BuildQueue)->Unit(benchmark::kMillisecond);

void BM_ResourceTree(benchmark::State& state) {
  // resource_tree takes an optional snapshot, so the snapshot is held in one here once, outside
  // the timed loop.
  const std::optional<ServiceSnapshot> snapshot = large_snapshot();
  for (auto _ : state) {
    auto tree = automation::resource_tree(snapshot);
    benchmark::DoNotOptimize(tree);
  }
}
BENCHMARK(BM_ResourceTree)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vantry

BENCHMARK_MAIN();
