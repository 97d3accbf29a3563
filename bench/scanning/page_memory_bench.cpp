// What a document of 20 A4 300 dpi pages holds, against the bytes of its
// buffers (aim: resident growth within 1.3 x the pixels), and what
// copies of its pages cost (aim: nothing; they share the buffers).
#include <benchmark/benchmark.h>

#include <vector>

#include "a4_page.h"
#include "process_memory.h"
#include "scanning/page_edits.h"

namespace vantry::bench {
namespace {

constexpr int kKeptPages = 20;

struct Usage {
  double resident;
  double allocated;
};

Usage usage_now() {
  return {static_cast<double>(resident_bytes()), static_cast<double>(allocated_bytes())};
}

// Every copy holds the very buffers of its original.
bool shares_buffers(const ScannedPage& copy, const ScannedPage& original) {
  return copy.pixels.get() == original.pixels.get() && copy.words.get() == original.words.get();
}

// The pages are made the way the review makes them: each a rotation of the
// one before, so every page has buffers of its own made by the app's code.
std::vector<ScannedPage> make_document(const ScannedPage& first) {
  std::vector<ScannedPage> pages;
  const ScannedPage* previous = &first;
  for (int i = 0; i < kKeptPages; ++i) {
    auto turned = scanning::rotate_page(*previous);
    if (!turned) return {};
    pages.push_back(std::move(*turned));
    previous = &pages.back();
  }
  return pages;
}

void BM_DocumentMemory(benchmark::State& state) {
  const ScannedPage first = noisy_a4_page(7);
  for (auto _ : state) {
    release_free_memory();
    const Usage before = usage_now();
    std::vector<ScannedPage> pages = make_document(first);
    if (pages.size() != kKeptPages) {
      state.SkipWithError("could not make the pages");
      return;
    }
    const Usage made = usage_now();
    release_free_memory();
    const Usage held = usage_now();
    double buffers = 0;
    for (const auto& page : pages) buffers += static_cast<double>(page_bytes(page));

    const ScannedPage current_page = pages[kKeptPages / 2];
    const std::vector<ScannedPage> copies = pages;
    const Usage copied = usage_now();
    bool shared = shares_buffers(current_page, pages[kKeptPages / 2]);
    for (int i = 0; i < kKeptPages; ++i) shared = shared && shares_buffers(copies[i], pages[i]);

    state.counters["buffers_MB"] = buffers / 1e6;
    state.counters["rss_x_buffers"] = (made.resident - before.resident) / buffers;
    state.counters["rss_trimmed_x_buffers"] = (held.resident - before.resident) / buffers;
    state.counters["malloc_x_buffers"] = (held.allocated - before.allocated) / buffers;
    state.counters["copies_rss_MB"] = (copied.resident - held.resident) / 1e6;
    state.counters["copies_malloc_MB"] = (copied.allocated - held.allocated) / 1e6;
    state.counters["copies_share_buffers"] = shared ? 1 : 0;
  }
}
BENCHMARK(BM_DocumentMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace vantry::bench
