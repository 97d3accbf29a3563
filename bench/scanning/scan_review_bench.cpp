// Scan to review of an A4 300 dpi text page: our own work (decode the
// scanner's PNM bytes, prepare, write the engine's input, parse, build the
// page) against tesseract's own time in the same run (aim: at most 10 %).
// Each iteration runs the whole scan job and then tesseract by itself on the
// same prepared PNG. Two views of the share, as the machine is shared:
// wall time of the job over the engine's wall time alone, and the CPU time
// of this process over the CPU time of the engine it started.
#include <sys/resource.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>

#include "imaging/decode.h"
#include "imaging/png.h"
#include "ocr/engine.h"
#include "ocr/limits.h"
#include "ocr/prepare.h"
#include "rendered_page.h"
#include "scanning/scan_job.h"
#include "stub_service.h"

namespace vantry::bench {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> page_lines() {
  const char* sentences[] = {
      "The quick brown fox jumps over the lazy dog near the printer.",
      "Scanned pages are prepared, straightened and read line by line.",
      "Every document waits in the queue until the printer is ready again.",
  };
  std::vector<std::string> lines;
  for (int i = 0; i < 32; ++i) lines.push_back(sentences[i % 3]);
  return lines;
}

const imaging::RgbaImage& text_page() {
  static const imaging::RgbaImage page = [] {
    const fs::path dir =
        fs::temp_directory_path() / ("vantry-scan-bench-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    auto rendered = ocr::testing::render_text_page(page_lines(), dir);
    fs::remove_all(dir);
    if (!rendered) {
      std::fprintf(stderr, "could not render the text page (pdftoppm missing?)\n");
      std::exit(1);
    }
    return std::move(*rendered);
  }();
  return page;
}

// The page as the scanner hands it over: P5 (grey) or P6 (colour).
std::vector<std::uint8_t> as_pnm(const imaging::RgbaImage& page, bool colour) {
  const std::string header = std::string(colour ? "P6" : "P5") + "\n" + std::to_string(page.width) +
                             " " + std::to_string(page.height) + "\n255\n";
  std::vector<std::uint8_t> bytes(header.begin(), header.end());
  const std::size_t channels = colour ? 3 : 1;
  bytes.reserve(bytes.size() + page.pixels.size() / 4 * channels);
  for (std::size_t i = 0; i < page.pixels.size(); i += 4) {
    bytes.insert(bytes.end(), page.pixels.begin() + i, page.pixels.begin() + i + channels);
  }
  return bytes;
}

double seconds_of(const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; }

struct Clocks {
  double wall;
  double own_cpu;     // this process, every thread
  double engine_cpu;  // children that were waited for
  static Clocks now() {
    timespec cpu{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
    rusage children{};
    ::getrusage(RUSAGE_CHILDREN, &children);
    return {
        std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(),
        cpu.tv_sec + cpu.tv_nsec / 1e9,
        seconds_of(children.ru_utime) + seconds_of(children.ru_stime)};
  }
  Clocks since(const Clocks& start) const {
    return {wall - start.wall, own_cpu - start.own_cpu, engine_cpu - start.engine_cpu};
  }
};

// The prepared picture the job hands the engine, written once for the
// engine-alone runs.
fs::path write_prepared_png(const std::vector<std::uint8_t>& pnm) {
  const fs::path path =
      fs::temp_directory_path() / ("vantry-scan-bench-" + std::to_string(::getpid()) + ".png");
  auto png = imaging::encode_png(*ocr::prepare(*imaging::decode(pnm)));
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(png->data()), static_cast<std::streamsize>(png->size()));
  return path;
}

std::size_t engine_alone(const process::PreparedCommand& command) {
  auto run = process::run_prepared_with_limits(command, process::StandardInput::kNone,
                                               ocr::kMaxEngineStdoutBytes,
                                               ocr::kMaxEngineStderrBytes, ocr::kEngineTimeLimit);
  auto text = ocr::classify_engine_run(std::move(run), "eng");
  return text ? text->words.size() : 0;
}

void BM_ScanToReview(benchmark::State& state, bool colour) {
  ::setenv("OMP_THREAD_LIMIT", "1", 1);
  const auto pnm = as_pnm(text_page(), colour);
  const fs::path png = write_prepared_png(pnm);
  const auto command = ocr::engine_command(png.string(), "eng");
  StubService scanner;
  scanning::ScanRequest request{"pnm:0",
                                {{300, printing::ColourMode::colour, {}}, "English", "eng"}};
  Clocks job{}, engine{};
  std::size_t job_words = 0, engine_words = 0;
  for (auto _ : state) {
    state.PauseTiming();
    scanner.next_scan = pnm;
    state.ResumeTiming();
    const Clocks start = Clocks::now();
    ScanFinished finished = scanning::scan_one_page(scanner, request);
    const Clocks scanned = Clocks::now();
    state.PauseTiming();
    const auto* page = std::get_if<ScannedPage>(&finished.result);
    job_words = page && page->words ? page->words->words.size() : 0;
    engine_words = engine_alone(command);
    const Clocks done = Clocks::now();
    state.ResumeTiming();
    const Clocks in_job = scanned.since(start);
    const Clocks alone = done.since(scanned);
    job = {job.wall + in_job.wall, job.own_cpu + in_job.own_cpu,
           job.engine_cpu + in_job.engine_cpu};
    engine = {engine.wall + alone.wall, 0, engine.engine_cpu + alone.engine_cpu};
  }
  fs::remove(png);
  if (job_words == 0) state.SkipWithError("the scan job found no words");
  const double n = static_cast<double>(state.iterations());
  state.counters["job_ms"] = job.wall / n * 1e3;
  state.counters["engine_alone_ms"] = engine.wall / n * 1e3;
  state.counters["ours_wall_x_engine"] = (job.wall - engine.wall) / engine.wall;
  state.counters["ours_cpu_x_engine_cpu"] = job.own_cpu / job.engine_cpu;
  state.counters["engine_cpu_job_x_alone"] = job.engine_cpu / engine.engine_cpu;
  state.counters["words_job"] = static_cast<double>(job_words);
  state.counters["words_alone"] = static_cast<double>(engine_words);
}
BENCHMARK_CAPTURE(BM_ScanToReview, grey_pnm, false)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_ScanToReview, colour_pnm, true)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace vantry::bench
