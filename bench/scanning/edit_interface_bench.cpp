// Rotate and crop of an A4 300 dpi colour page through the real root, a
// real thread runner and a session keeper, as the review runs them: the
// longest time one interface update takes from the press until the page
// shows the result (aim: under 16 ms), the CPU the whole edit costs the
// process from press to result (aim: under 250 ms; the session copy of the
// new picture, written on the keeper's thread afterwards, is counted
// apart), and the wall time to the result. The loop polls every
// millisecond, as an idle event loop woken by a timer would.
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
#include "scanning/session_keeper.h"
#include "stub_service.h"
#include "surface/vantry.h"

namespace vantry::bench {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr auto kEditDeadline = std::chrono::minutes(2);

double cpu_ms(clockid_t clock) {
  timespec t{};
  ::clock_gettime(clock, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

struct Measure {
  double longest_update_ms = 0;
  double longest_update_cpu_ms = 0;
  double edit_cpu_ms = 0;  // the most of any iteration
  double keep_cpu_ms = 0;
  double result_ms = 0;
};

struct Review {
  Review()
      : folder(fs::temp_directory_path() / ("vantry-edit-bench-" + std::to_string(::getpid()))),
        keeper(std::make_shared<scanning::SessionKeeper>(folder)),
        root(Vantry::without_refresh(Services{
            std::make_shared<StubService>(), make_thread_runner(), {}, {}, false, keeper})) {
    original = noisy_a4_page(3);
    original.id = 1;
  }
  ~Review() {
    root.reset();
    keeper.reset();
    std::error_code ignored;
    fs::remove_all(folder, ignored);
  }

  void show_original() {
    root->pages = {original};
    root->page_index = 0;
    root->current_page = original;
    root->show_scan_page();
  }

  // Presses the tool and runs updates until the review shows the new
  // picture; false at the deadline.
  bool press(AppMessage message, Measure& measure) {
    toolkit::UpdateContext context;
    const auto give_up = Clock::now() + kEditDeadline;
    const auto start = Clock::now();
    const double cpu_start = cpu_ms(CLOCK_PROCESS_CPUTIME_ID);
    root->sender.send(std::move(message));
    while (Clock::now() < give_up) {
      const auto before = Clock::now();
      const double cpu = cpu_ms(CLOCK_THREAD_CPUTIME_ID);
      root->update(context, toolkit::UpdateReason::Idle);
      measure.longest_update_cpu_ms =
          std::max(measure.longest_update_cpu_ms, cpu_ms(CLOCK_THREAD_CPUTIME_ID) - cpu);
      measure.longest_update_ms =
          std::max(measure.longest_update_ms, ms_between(before, Clock::now()));
      if (root->current_page && root->current_page->pixels != original.pixels) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    const double edit_cpu = cpu_ms(CLOCK_PROCESS_CPUTIME_ID) - cpu_start;
    measure.result_ms = std::max(measure.result_ms, ms_between(start, Clock::now()));
    measure.edit_cpu_ms = std::max(measure.edit_cpu_ms, edit_cpu);
    keeper->flush();
    measure.keep_cpu_ms =
        std::max(measure.keep_cpu_ms, cpu_ms(CLOCK_PROCESS_CPUTIME_ID) - cpu_start - edit_cpu);
    return root->current_page && root->current_page->pixels != original.pixels;
  }

  fs::path folder;
  std::shared_ptr<scanning::SessionKeeper> keeper;
  std::unique_ptr<Vantry> root;
  ScannedPage original;
};

void report(benchmark::State& state, const Measure& m) {
  state.counters["longest_update_ms"] = m.longest_update_ms;
  state.counters["longest_update_cpu_ms"] = m.longest_update_cpu_ms;
  state.counters["edit_cpu_ms"] = m.edit_cpu_ms;
  state.counters["session_copy_cpu_ms"] = m.keep_cpu_ms;
  state.counters["result_ms"] = m.result_ms;
}

void BM_RotateInterface(benchmark::State& state) {
  Review review;
  Measure measure;
  for (auto _ : state) {
    review.show_original();
    if (!review.press(RotatePage{}, measure)) {
      state.SkipWithError("the turned page did not arrive in time");
      return;
    }
  }
  report(state, measure);
}
BENCHMARK(BM_RotateInterface)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_CropInterface(benchmark::State& state) {
  Review review;
  Measure measure;
  for (auto _ : state) {
    review.show_original();
    review.root->crop_selection->set(toolkit::CropSelection{0.05, 0.05, 0.95, 0.95});
    if (!review.press(ApplyCrop{}, measure)) {
      state.SkipWithError("the cropped page did not arrive in time");
      return;
    }
  }
  report(state, measure);
}
BENCHMARK(BM_CropInterface)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace vantry::bench
