// "Save document" of 10 A4 300 dpi pages through the real root and a real
// thread runner: the longest time one interface update takes while the PDF
// is built and written (aim: under 50 ms). The loop polls every
// millisecond, as an idle event loop woken by a timer would, so the save
// keeps both cores as it would in the app.
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <thread>

#include "a4_page.h"
#include "elapsed.h"
#include "operations/runner.h"
#include "stub_service.h"
#include "surface/save_flow.h"
#include "surface/vantry.h"

namespace vantry::bench {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kSavedPages = 10;
constexpr auto kSaveDeadline = std::chrono::minutes(5);

const std::vector<ScannedPage>& document() {
  static const std::vector<ScannedPage> pages = [] {
    std::vector<ScannedPage> made;
    for (int i = 0; i < kSavedPages; ++i) made.push_back(noisy_a4_page(100 + i));
    return made;
  }();
  return pages;
}

double thread_cpu_ms() {
  timespec t{};
  ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

std::unique_ptr<Vantry> review_root() {
  auto root = Vantry::without_refresh(
      Services{std::make_shared<StubService>(), make_thread_runner(), {}, {}});
  root->pages = document();
  root->current_page = root->pages.front();
  root->page_index = 0;
  root->show_scan_page();
  return root;
}

struct Gaps {
  double longest_update_ms = 0;
  double longest_update_cpu_ms = 0;
  double longest_gap_ms = 0;  // start to start of two updates, the pause included
  int updates = 0;
};

// Runs updates until the save's notice arrives; false at the deadline.
bool update_until_saved(Vantry& root, Gaps& gaps) {
  toolkit::UpdateContext context;
  const auto give_up = Clock::now() + kSaveDeadline;
  auto previous = Clock::now();
  while (!root.notice && Clock::now() < give_up) {
    const auto start = Clock::now();
    const double cpu = thread_cpu_ms();
    root.update(context, toolkit::UpdateReason::Idle);
    gaps.longest_update_cpu_ms = std::max(gaps.longest_update_cpu_ms, thread_cpu_ms() - cpu);
    gaps.longest_update_ms = std::max(gaps.longest_update_ms, ms_between(start, Clock::now()));
    gaps.longest_gap_ms = std::max(gaps.longest_gap_ms, ms_between(previous, start));
    previous = start;
    ++gaps.updates;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return root.notice.has_value();
}

void BM_SaveDocumentInterfaceGaps(benchmark::State& state) {
  auto root = review_root();
  const fs::path path =
      fs::temp_directory_path() / ("vantry-save-bench-" + std::to_string(::getpid()) + ".pdf");
  Gaps gaps;
  double start_ms = 0;
  for (auto _ : state) {
    root->notice.reset();
    const auto start = Clock::now();
    save_flow::save_to(*root, path, true);
    start_ms = std::max(start_ms, ms_between(start, Clock::now()));
    if (!update_until_saved(*root, gaps)) {
      state.SkipWithError("the save did not finish in time");
      break;
    }
    if (!root->notice->success) {
      state.SkipWithError(root->notice->title.c_str());
      break;
    }
  }
  std::error_code ignored;
  state.counters["pdf_MB"] = static_cast<double>(fs::file_size(path, ignored)) / 1e6;
  fs::remove(path, ignored);
  state.counters["save_to_ms"] = start_ms;
  state.counters["longest_update_ms"] = gaps.longest_update_ms;
  state.counters["longest_update_cpu_ms"] = gaps.longest_update_cpu_ms;
  state.counters["longest_gap_ms"] = gaps.longest_gap_ms;
  state.counters["updates"] = gaps.updates;
}
BENCHMARK(BM_SaveDocumentInterfaceGaps)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace vantry::bench
