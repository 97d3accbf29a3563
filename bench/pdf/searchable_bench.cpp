// Searchable PDFs side by side with the tools users reach for, run as
// programs in one process so that both meet the same load:
//   - page sizes: colour, gray and black-and-white A4 pages at 300 dpi as
//     the writer stores them, beside raw RGB without a predictor (how pages
//     were stored before) and beside img2pdf given the same page as PNG;
//   - one and ten page images to a searchable PDF: vantry-pdf --ocr against
//     ocrmypdf --image-dpi 300 -l eng, with the words pdftotext finds.
// img2pdf and ocrmypdf are only measured against, never required: a missing
// one skips its benchmark. Run with --benchmark_filter to pick one part.

#include <benchmark/benchmark.h>
#include <libdeflate.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "imaging/luma.h"
#include "imaging/png.h"
#include "pdf/writer.h"
#include "process/run.h"
#include "scan_page.h"
#include "text_pages.h"

namespace {

namespace fs = std::filesystem;
using pdf_bench::installed;

const fs::path& scratch() {
  static const fs::path dir = [] {
    std::string pattern = (fs::temp_directory_path() / "vantry-pdf-bench-XXXXXX").string();
    return fs::path(::mkdtemp(pattern.data()));
  }();
  return dir;
}

struct Run {
  bool ok = false;
  double seconds = 0;
  std::string output;
};

Run run(const std::string& program, std::vector<std::string> args) {
  const auto start = std::chrono::steady_clock::now();
  auto result = process::run_prepared_with_limits({program, std::move(args), {}},
                                                  process::StandardInput::kNone, 1 << 26, 1 << 20,
                                                  std::chrono::minutes(30));
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  if (!result || !result->status.success()) return {};
  return {true, took.count(), {result->stdout_bytes.begin(), result->stdout_bytes.end()}};
}

void write(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

// The benchmark's scan page as colour, as its luma in gray, or thresholded.
pdf::PageRecord page_of_kind(int kind) {
  pdf::PageRecord page = pdf_bench::make_scan_page(300, 1, pdf::PixelLayout::kRgba);
  if (kind == 0) return page;
  auto gray = *imaging::to_luma(
      imaging::ImageView(page.width, page.height, imaging::PixelFormat::kRgba8, *page.pixels));
  auto pixels = std::make_shared<std::vector<std::uint8_t>>();
  for (std::uint8_t v : gray.pixels) {
    const std::uint8_t level = kind == 1 ? v : (v < 128 ? 0 : 255);
    pixels->insert(pixels->end(), {level, level, level, 255});
  }
  page.pixels = std::move(pixels);
  return page;
}

double megabytes(std::size_t bytes) { return static_cast<double>(bytes) / 1e6; }

// Arg: 0 colour, 1 gray, 2 black and white.
void BM_PageSize(benchmark::State& state) {
  const pdf::PageRecord page = page_of_kind(static_cast<int>(state.range(0)));
  std::vector<std::uint8_t> pdf;
  for (auto _ : state) pdf = pdf::build_document(std::vector{page}, {.threads = 1, .info = {}});
  state.counters["vantry_MB"] = megabytes(pdf.size());

  std::vector<std::uint8_t> rgb;
  for (std::size_t i = 0; i < page.pixels->size(); i += 4)
    rgb.insert(rgb.end(), &(*page.pixels)[i], &(*page.pixels)[i + 3]);
  libdeflate_compressor* compressor = libdeflate_alloc_compressor(6);
  std::vector<std::uint8_t> out(libdeflate_zlib_compress_bound(compressor, rgb.size()));
  state.counters["rgb_no_predictor_MB"] = megabytes(
      libdeflate_zlib_compress(compressor, rgb.data(), rgb.size(), out.data(), out.size()));
  libdeflate_free_compressor(compressor);

  if (!installed("img2pdf")) return;
  const fs::path png = scratch() / "page.png", reference = scratch() / "img2pdf.pdf";
  imaging::RgbaImage image{page.width, page.height, *page.pixels};
  write(png, *imaging::encode_png(image));
  if (run("img2pdf", {png.string(), "-o", reference.string()}).ok)
    state.counters["img2pdf_MB"] = megabytes(fs::file_size(reference));
}

const std::vector<std::string>& page_files() {
  static const std::vector<std::string> files = pdf_bench::write_text_pages(scratch());
  return files;
}

double megabytes_of(const fs::path& file) {
  std::error_code ec;
  const auto size = fs::file_size(file, ec);
  return ec ? 0 : megabytes(size);
}

std::size_t words_in(const fs::path& pdf) {
  std::istringstream text(run("pdftotext", {pdf.string(), "-"}).output);
  std::size_t count = 0;
  for (std::string word; text >> word;) ++count;
  return count;
}

// Arg: the number of pages.
void BM_SearchablePdf(benchmark::State& state) {
  if (!installed("ocrmypdf") || !installed("img2pdf"))
    return state.SkipWithError("needs ocrmypdf and img2pdf");
  if (page_files().size() < static_cast<std::size_t>(state.range(0)))
    return state.SkipWithError("cannot make the text pages (needs pdftoppm)");
  const std::vector<std::string> pages(page_files().begin(), page_files().begin() + state.range(0));
  const fs::path ours = scratch() / "vantry.pdf", images = scratch() / "images.pdf",
                 theirs = scratch() / "ocrmypdf.pdf";
  Run vantry, reference;
  for (auto _ : state) {
    std::vector<std::string> args = {"--ocr", "eng", ours.string()};
    args.insert(args.end(), pages.begin(), pages.end());
    vantry = run(VANTRY_PDF_PROGRAM, args);
    std::vector<std::string> img2pdf_args = pages;
    img2pdf_args.insert(img2pdf_args.end(), {"-o", images.string()});
    const Run joined = pages.size() > 1 ? run("img2pdf", img2pdf_args) : Run{true, 0, {}};
    reference = run("ocrmypdf", {"--image-dpi", "300", "-l", "eng",
                                 pages.size() > 1 ? images.string() : pages[0], theirs.string()});
    reference.seconds += joined.seconds;
    if (!vantry.ok || !reference.ok || !joined.ok) state.SkipWithError("a program failed");
  }
  state.counters["vantry_s_per_page"] = vantry.seconds / static_cast<double>(pages.size());
  state.counters["ocrmypdf_s_per_page"] = reference.seconds / static_cast<double>(pages.size());
  state.counters["speedup"] = reference.seconds / vantry.seconds;
  state.counters["vantry_words"] = static_cast<double>(words_in(ours));
  state.counters["ocrmypdf_words"] = static_cast<double>(words_in(theirs));
  state.counters["vantry_MB"] = megabytes_of(ours);
  state.counters["ocrmypdf_MB"] = megabytes_of(theirs);
}

void configure(benchmark::internal::Benchmark* b) {
  b->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
}

}  // namespace

BENCHMARK(BM_PageSize)->ArgName("kind")->Arg(0)->Arg(1)->Arg(2)->Apply(configure);
BENCHMARK(BM_SearchablePdf)->ArgName("pages")->Arg(1)->Arg(10)->Apply(configure);

BENCHMARK_MAIN();
