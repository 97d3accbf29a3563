// Document size per page kind and "File size" choice, over the committed
// test pages (pages/*.ps rendered at 300 dpi by Ghostscript): a black-and-
// white text page, a grey text page turned by 3 degrees, a grey form and a
// colour magazine page. Scans are never noise-free, so the grey and colour
// pages get a fixed, seeded scanner noise before they are written; the
// black-and-white page is what a "Text" scan gives, pure black and white.
// Aims at Standard: black and white at most 80 KB, a grey text page at
// most 350 KB, a colour page at most 500 KB. Prints the size table, with
// how each grey or colour page was stored at Standard and, where
// poppler's pdftoppm is installed, how far its rendering at 300 dpi lies
// from the page given (mean absolute difference of grey levels, or of the
// red, green and blue levels on the colour page, over the marks darker
// than 200 and over the whole page).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "imaging/decode.h"
#include "imaging/luma.h"
#include "ocr/skew.h"
#include "pdf/writer.h"

namespace {

enum PageKind { kTextBw, kTiltedNoisy, kGreyForm, kColourMagazine, kKinds };
constexpr const char* kKindNames[] = {"b/w text page", "tilted noisy grey text page", "grey form",
                                      "colour magazine page"};
constexpr const char* kQualityNames[] = {"Small", "Standard", "Best quality"};

std::vector<std::uint8_t> read(const std::string& name) {
  std::ifstream in(std::string(VANTRY_BENCH_PAGES) + "/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

imaging::RgbaImage decoded(const std::string& name) {
  auto image = imaging::decode(read(name));
  if (!image) {
    std::fprintf(stderr, "cannot read %s\n", name.c_str());
    std::abort();
  }
  return std::move(*image);
}

// Scanner noise: the sum of two small uniform steps, from a fixed seed.
std::uint8_t noisy(std::uint8_t v, std::uint32_t& seed) {
  const auto step = [&] {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<int>(seed >> 28) - 8;  // -8 .. 7
  };
  const int out = v + (step() + step()) / 2;
  return static_cast<std::uint8_t>(out < 0 ? 0 : out > 255 ? 255 : out);
}

pdf::PageRecord grey_record(const imaging::GrayImage& grey, bool noise) {
  auto pixels = std::make_shared<std::vector<std::uint8_t>>(grey.pixels);
  std::uint32_t seed = 7;
  if (noise)
    for (auto& v : *pixels) v = noisy(v, seed);
  return {pixels, grey.width, grey.height, pdf::PixelLayout::kGray, std::nullopt, {}, 0, 300};
}

pdf::PageRecord make_page(PageKind kind) {
  switch (kind) {
    case kTextBw:
      return grey_record(*imaging::to_luma(decoded("text.png")), false);
    case kTiltedNoisy:
      return grey_record(ocr::rotate(*imaging::to_luma(decoded("text-grey.png")), 3.0), true);
    case kGreyForm:
      return grey_record(*imaging::to_luma(decoded("form.png")), true);
    default:
      break;
  }
  imaging::RgbaImage colour = decoded("colour.png");
  std::uint32_t seed = 11;
  auto pixels = std::make_shared<std::vector<std::uint8_t>>();
  pixels->reserve(colour.pixels.size() / 4 * 3);
  for (std::size_t i = 0; i < colour.pixels.size(); i += 4)
    for (int c = 0; c < 3; ++c) pixels->push_back(noisy(colour.pixels[i + c], seed));
  return {pixels, colour.width, colour.height, pdf::PixelLayout::kRgb, std::nullopt, {}, 0, 300};
}

const pdf::PageRecord& page(PageKind kind) {
  static std::map<PageKind, pdf::PageRecord> pages;
  auto it = pages.find(kind);
  if (it == pages.end()) it = pages.emplace(kind, make_page(kind)).first;
  return it->second;
}

std::map<std::pair<int, int>, double> kilobytes;
std::map<std::pair<int, int>, std::vector<std::uint8_t>> files;

void BM_DocumentSize(benchmark::State& state) {
  const auto kind = static_cast<PageKind>(state.range(0));
  const auto quality = static_cast<pdf::Quality>(state.range(1));
  const std::vector records = {page(kind)};
  std::size_t size = 0;
  for (auto _ : state) {
    const auto file = pdf::build_document(records, {.threads = 1, .quality = quality});
    size = file.size();
    benchmark::DoNotOptimize(file.data());
  }
  kilobytes[{state.range(0), state.range(1)}] = size / 1000.0;
  files[{state.range(0), state.range(1)}] = pdf::build_document(records, {.quality = quality});
  state.counters["KB"] = size / 1000.0;
  state.SetLabel(std::string(kKindNames[kind]) + ", " + kQualityNames[state.range(1)]);
}
BENCHMARK(BM_DocumentSize)
    ->ArgsProduct({{kTextBw, kTiltedNoisy, kGreyForm, kColourMagazine}, {0, 1, 2}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

std::string stored_as(const std::vector<std::uint8_t>& file) {
  const std::string_view bytes(reinterpret_cast<const char*>(file.data()), file.size());
  if (bytes.find("/ImageMask true") != std::string_view::npos) return "text mask + background";
  if (bytes.find("/CCITTFaxDecode") != std::string_view::npos) return "Group 4";
  return "one JPEG";
}

// The samples of the page as poppler renders it at 300 dpi, grey or RGB,
// or nothing without pdftoppm.
std::vector<std::uint8_t> rendered(const std::vector<std::uint8_t>& file, bool colour) {
  const std::string pdf_path = "/tmp/vantry-size-bench.pdf", base = "/tmp/vantry-size-bench";
  std::ofstream(pdf_path, std::ios::binary)
      .write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
  const std::string command = "pdftoppm -r 300 " + std::string(colour ? "" : "-gray ") + pdf_path +
                              " " + base + " 2>/dev/null";
  if (std::system(command.c_str()) != 0) return {};
  const std::string picture = base + (colour ? "-1.ppm" : "-1.pgm");
  std::ifstream in(picture, std::ios::binary);
  std::string magic;
  int width = 0, height = 0, maxval = 0;
  in >> magic >> width >> height >> maxval;
  in.get();
  std::vector<std::uint8_t> pixels{std::istreambuf_iterator<char>(in), {}};
  std::remove(pdf_path.c_str());
  std::remove(picture.c_str());
  return pixels;
}

// The mean absolute difference of the samples (grey levels, or red, green
// and blue alike on the colour page) over the marks, the pixels darker
// than 200, and over the whole page.
std::string render_difference(PageKind kind, int quality) {
  if (kind == kTextBw) return "";
  const bool colour = kind == kColourMagazine;
  const pdf::PageRecord& source = page(kind);
  const std::size_t stride = pdf::bytes_per_pixel(source.layout);
  const std::size_t channels = colour ? 3 : 1;
  const std::vector<std::uint8_t> shown = rendered(files[{kind, quality}], colour);
  const std::size_t pixels = std::size_t{source.width} * source.height;
  if (shown.size() != pixels * channels) return "  (no render)";
  double marks = 0, all = 0;
  std::size_t mark_count = 0;
  for (std::size_t i = 0; i < pixels; ++i) {
    const std::uint8_t* from = source.pixels->data() + i * stride;
    double d = 0;
    for (std::size_t c = 0; c < channels; ++c)
      d += std::abs(int(from[c]) - int(shown[i * channels + c]));
    d /= static_cast<double>(channels);
    all += d;
    if ((77 * from[0] + 150 * from[stride > 1 ? 1 : 0] + 29 * from[stride > 1 ? 2 : 0]) / 256 <
        200) {
      marks += d;
      ++mark_count;
    }
  }
  char text[64];
  std::snprintf(text, sizeof text, "%5.1f / %4.1f", marks / std::max<std::size_t>(mark_count, 1),
                all / static_cast<double>(pixels));
  return text;
}

void print_table() {
  std::printf("\n%-30s %10s %10s %14s     %-24s %s\n", "page (300 dpi, one-page PDF)", "Small",
              "Standard", "Best quality", "Standard stored as",
              "render difference Small | Standard (marks / page)");
  for (int kind = 0; kind < kKinds; ++kind) {
    std::printf("%-30s", kKindNames[kind]);
    for (int quality = 0; quality < 3; ++quality) {
      std::printf(" %10.1f%s", kilobytes[{kind, quality}], quality == 2 ? "    " : "");
    }
    std::printf("  KB  %-24s", stored_as(files[{kind, 1}]).c_str());
    const std::string small = render_difference(static_cast<PageKind>(kind), 0);
    if (!small.empty())
      std::printf(" %s | %s", small.c_str(),
                  render_difference(static_cast<PageKind>(kind), 1).c_str());
    std::printf("\n");
  }
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  print_table();
  return 0;
}
