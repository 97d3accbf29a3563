// Reading order of the text layer: the committed text page (pages/text.ps,
// rendered at 300 dpi as pages/text.png) straight, tilted by 5 degrees
// either way and turned by 90, 180 and 270 degrees, each recognised and written
// as vantry-pdf --ocr does, then read back by pdftotext in its default
// mode. Prints, per page, the share of the page's words that come back in
// their order (longest common subsequence of words over the words printed
// on the page). Aim: at least 98 %.
//
// Usage: pdf_order_bench   (needs tesseract with eng, and pdftotext)

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "imaging/decode.h"
#include "imaging/luma.h"
#include "ocr/skew.h"
#include "pdf/tools/searchable_pdf.h"
#include "word_order.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::uint8_t> read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The page turned clockwise by a quarter `quarters` times, exactly.
imaging::GrayImage turned(const imaging::GrayImage& page, int quarters) {
  imaging::GrayImage out = page;
  for (int q = 0; q < quarters; ++q) {
    const imaging::GrayImage in = out;
    out.width = in.height;
    out.height = in.width;
    for (std::uint32_t y = 0; y < out.height; ++y) {
      for (std::uint32_t x = 0; x < out.width; ++x) {
        out.pixels[std::size_t{y} * out.width + x] =
            in.pixels[std::size_t{in.height - 1 - x} * in.width + y];
      }
    }
  }
  return out;
}

struct Variant {
  const char* name;
  std::function<imaging::GrayImage(const imaging::GrayImage&)> make;
};

}  // namespace

int main() {
  const fs::path pages = VANTRY_BENCH_PAGES;
  auto decoded = imaging::decode(read(pages / "text.png"));
  const auto truth_lines = pdf_test::page_lines(pages / "text.ps");
  if (!decoded || truth_lines.empty()) {
    std::fprintf(stderr, "cannot read the committed text page\n");
    return 1;
  }
  std::string truth_text;
  for (const auto& line : truth_lines) truth_text += line + "\n";
  const auto truth = pdf_test::comparable_words(truth_text);
  const imaging::GrayImage straight = *imaging::to_luma(*decoded);

  const Variant variants[] = {
      {"straight", [](const auto& p) { return p; }},
      {"tilted 5 degrees left", [](const auto& p) { return ocr::rotate(p, 5.0); }},
      {"tilted 5 degrees right", [](const auto& p) { return ocr::rotate(p, -5.0); }},
      {"turned 90 degrees", [](const auto& p) { return turned(p, 1); }},
      {"turned 180 degrees", [](const auto& p) { return turned(p, 2); }},
      {"turned 270 degrees", [](const auto& p) { return turned(p, 3); }},
  };
  const fs::path out =
      fs::temp_directory_path() / ("vantry-order-bench-" + std::to_string(::getpid()) + ".pdf");
  std::printf("%-24s %8s %8s %12s %8s\n", "page (300 dpi)", "words", "read", "in order", "s");
  for (const Variant& variant : variants) {
    const auto start = std::chrono::steady_clock::now();
    const std::vector records = {pdf_test::gray_page(variant.make(straight))};
    auto pdf = pdf_tool::build_searchable_pdf(
        records, {variant.name}, "eng", pdf::BuildOptions{.threads = 1, .quality = {}, .info = {}});
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    if (!pdf) {
      std::printf("%-24s  failed: %s\n", variant.name, pdf.error().c_str());
      continue;
    }
    std::ofstream(out, std::ios::binary)
        .write(reinterpret_cast<const char*>(pdf->data()),
               static_cast<std::streamsize>(pdf->size()));
    const auto text = pdf_test::pdftotext(out);
    const auto read_words = pdf_test::comparable_words(text.value_or(""));
    std::printf("%-24s %8zu %8zu %10.1f %% %8.1f\n", variant.name, truth.size(), read_words.size(),
                100 * pdf_test::words_in_order(truth, read_words), took.count());
  }
  fs::remove(out);
  std::printf("aim: at least 98.0 %% in order\n");
  return 0;
}
