// What the window holds for each scanned A4 300 dpi page, for colour, grey
// and black-and-white scans (aims: colour at most 30 MB a page, grey at
// most 10 MB, twenty colour pages under 700 MB). Each page takes the road a
// scanned sheet takes: the scanner's bytes (PNM, as the SANE service hands
// them over) become a page on the scan thread, the root takes it in
// through its message queue, and the page goes to the session folder on the
// keeper's thread. Text recognition is left out: the engine is a process
// of its own, and its input is made and dropped per reading.
//
// Counters: resident growth per page as the process stands (rss_MB_page),
// and after handing free heap back (trimmed_MB_page), and resident growth
// with all twenty pages held (rss_MB_total).
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "operations/runner.h"
#include "process_memory.h"
#include "scan_page.h"
#include "scanning/scan_job.h"
#include "scanning/session_keeper.h"
#include "stub_service.h"
#include "surface/vantry.h"

namespace vantry::bench {
namespace {

namespace fs = std::filesystem;

constexpr int kHeldPages = 20;

enum class Kind { kColour, kGrey, kBlackAndWhite };

std::string pnm_header(const char* magic, std::uint32_t w, std::uint32_t h, bool levels) {
  return std::string(magic) + "\n" + std::to_string(w) + " " + std::to_string(h) + "\n" +
         (levels ? "255\n" : "");
}

// Bilevel rows, eight pixels a byte with 1 for black, from the grey page
// cut at half its range.
std::vector<std::uint8_t> p4_of(const pdf::PageRecord& grey) {
  const std::string header = pnm_header("P4", grey.width, grey.height, false);
  std::vector<std::uint8_t> bytes(header.begin(), header.end());
  const std::size_t row_bytes = (grey.width + 7) / 8;
  for (std::uint32_t y = 0; y < grey.height; ++y) {
    std::vector<std::uint8_t> row(row_bytes, 0);
    const std::uint8_t* source = grey.pixels->data() + std::size_t{y} * grey.width;
    for (std::uint32_t x = 0; x < grey.width; ++x) {
      if (source[x] < 128) row[x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
    }
    bytes.insert(bytes.end(), row.begin(), row.end());
  }
  return bytes;
}

// The bytes the scanner service hands over for one sheet.
std::vector<std::uint8_t> scanner_bytes(Kind kind, std::uint32_t seed) {
  const auto layout = kind == Kind::kColour ? pdf::PixelLayout::kRgb : pdf::PixelLayout::kGray;
  const auto page = pdf_bench::make_scan_page(300, seed, layout);
  if (kind == Kind::kBlackAndWhite) return p4_of(page);
  const std::string header =
      pnm_header(kind == Kind::kColour ? "P6" : "P5", page.width, page.height, true);
  std::vector<std::uint8_t> bytes(header.begin(), header.end());
  bytes.insert(bytes.end(), page.pixels->begin(), page.pixels->end());
  return bytes;
}

// Runs every job on its own thread except the first reading of a page's
// text, which is left out of this measure (see the top of the file).
class NoRecognitionRunner final : public Runner {
 public:
  bool start(Lane lane, const std::string& thread_name, std::function<void()> job) override {
    if (thread_name == "orva-recognize-scanned-page") return true;
    return threads_->start(lane, thread_name, std::move(job));
  }

 private:
  std::shared_ptr<Runner> threads_ = make_thread_runner();
};

// Takes one scanned sheet into the root the way the scan thread hands it
// over; false when it did not become a page.
bool take_in(Vantry& root, std::vector<std::uint8_t> bytes) {
  auto page = scanning::page_from_scan(std::move(bytes), "English", 300);
  if (!page) return false;
  const std::size_t before = root.pages.size();
  root.sender.send(ScanFinished{std::move(*page)});
  toolkit::UpdateContext context;
  for (int i = 0; i < 8 && root.pages.size() == before; ++i) {
    root.update(context, toolkit::UpdateReason::Idle);
  }
  return root.pages.size() == before + 1;
}

void BM_HeldPageMemory(benchmark::State& state, Kind kind) {
  const fs::path folder =
      fs::temp_directory_path() / ("vantry-held-pages-" + std::to_string(::getpid()));
  for (auto _ : state) {
    auto keeper = std::make_shared<scanning::SessionKeeper>(folder);
    auto root = Vantry::without_refresh(Services{std::make_shared<StubService>(),
                                                 std::make_shared<NoRecognitionRunner>(),
                                                 {},
                                                 {},
                                                 false,
                                                 keeper});
    release_free_memory();
    const double start = static_cast<double>(resident_bytes());
    for (int i = 0; i < kHeldPages; ++i) {
      auto bytes = scanner_bytes(kind, 500 + static_cast<std::uint32_t>(i));
      if (!take_in(*root, std::move(bytes))) {
        state.SkipWithError("a sheet did not become a page");
        return;
      }
      keeper->flush();
    }
    const double held = static_cast<double>(resident_bytes());
    release_free_memory();
    const double trimmed = static_cast<double>(resident_bytes());
    state.counters["rss_MB_total"] = (held - start) / 1e6;
    state.counters["rss_MB_page"] = (held - start) / 1e6 / kHeldPages;
    state.counters["trimmed_MB_page"] = (trimmed - start) / 1e6 / kHeldPages;
    root.reset();
    keeper.reset();
  }
  std::error_code ignored;
  fs::remove_all(folder, ignored);
}
BENCHMARK_CAPTURE(BM_HeldPageMemory, colour, Kind::kColour)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_HeldPageMemory, grey, Kind::kGrey)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_HeldPageMemory, black_and_white, Kind::kBlackAndWhite)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
}  // namespace vantry::bench
