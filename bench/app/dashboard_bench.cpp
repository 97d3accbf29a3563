// Building the dashboard and the automation tree from a large snapshot: 50
// printers and 2,000 documents, the size a busy office print server shows.

#include <benchmark/benchmark.h>

#include "automation/resources.h"
#include "surface/vantry.h"
#include "surface/views/dashboard.h"
#include "surface/views/pages.h"

namespace vantry {
namespace {

ServiceSnapshot large_snapshot() {
  std::vector<printing::PrinterQueue> printers;
  for (int i = 0; i < 50; ++i) {
    printing::PrinterQueue queue;
    queue.name = "Floor_" + std::to_string(i / 10) + "-Printer_" + std::to_string(i);
    queue.state = i % 7 == 0 ? printing::QueueState::stopped : printing::QueueState::idle;
    queue.accepting = true;
    queue.responded = true;
    queue.supplies = std::vector<printing::MarkerSupply>{{"Black", "#000000", static_cast<std::uint8_t>(i % 100)},
                                                         {"Cyan", "#00ffff", 50}};
    printers.push_back(std::move(queue));
  }
  std::vector<printing::PrintJob> jobs;
  for (int i = 0; i < 2000; ++i) {
    printing::PrintJob job;
    job.printer = printers[static_cast<std::size_t>(i % 50)].name;
    job.id = job.printer + "-" + std::to_string(i + 1);
    job.title = "Report " + std::to_string(i) + ".pdf";
    job.state = i % 10 == 0 ? printing::JobState::pending : printing::JobState::completed;
    job.page_total = 12;
    job.pages_completed = 3;
    jobs.push_back(std::move(job));
  }
  return ServiceSnapshot{std::move(printers), std::move(jobs),
                         std::vector<printing::ScannerDevice>{{"test:0", "Test scanner"}}};
}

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
    auto page = build_queue_page(*root, snapshot, std::nullopt, std::nullopt);
    benchmark::DoNotOptimize(page);
  }
}
BENCHMARK(BM_BuildQueue)->Unit(benchmark::kMillisecond);

void BM_ResourceTree(benchmark::State& state) {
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
