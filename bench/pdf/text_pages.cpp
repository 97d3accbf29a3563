/*
 * Writes ten grey PNG text pages for the PDF benchmarks and checks whether a program can be found
 * on the PATH. For each seed 0 to 9, write_text_pages makes 32 lines of words with text_lines and
 * renders them into `dir` with render_text_page. It converts each page to luma, encodes it as PNG
 * and writes it as text<i>.png. installed asks a shell whether it can find the program.
 */
#include "text_pages.h"

#include <chrono>
#include <fstream>

#include "imaging/luma.h"
#include "imaging/png.h"
#include "process/run.h"
#include "rendered_page.h"

namespace pdf_bench {

namespace {

// 32 lines of seven words drawn from a small vocabulary, different for
// each seed.
std::vector<std::string> text_lines(unsigned seed) {
  static const char* kWords[] = {
      "the",      "quick",    "brown",     "fox",    "jumps",   "over",   "lazy",     "dog",
      "printing", "scanning", "should",    "simply", "work",    "every",  "scanned",  "page",
      "is",       "read",     "invoice",   "total",  "amount",  "paid",   "customer", "address",
      "delivery", "report",   "quarterly", "draft",  "figures", "summary"};
  std::vector<std::string> lines;
  // The seed is mixed into the state before the first word, so seeds 0 to 9 give different word
  // sequences, and seed 0 starts from x = 1.
  unsigned x = seed * 2654435761u + 1;
  for (int line = 0; line < 32; ++line) {
    std::string text;
    for (int w = 0; w < 7; ++w) {
      x = x * 1103515245u + 12345u;
      // Each word advances x by a multiply-and-add, and bits 16 and up pick one of the 30 words.
      // For seed 0 the first step gives x = 1103527590, then x >> 16 = 16838 and 16838 % 30 = 8,
      // which is "printing". Only words after the first get a leading space.
      text += (w ? " " : "") + std::string(kWords[(x >> 16) % 30]);
    }
    lines.push_back(text + ".");
  }
  return lines;
}

}  // namespace

std::vector<std::string> write_text_pages(const std::filesystem::path& dir) {
  std::vector<std::string> files;
  for (unsigned i = 0; i < 10; ++i) {
    const auto page = ocr::testing::render_text_page(text_lines(i), dir);
    // A failed page returns an empty list, even if earlier pages were already written to `dir`.
    if (!page) return {};
    const auto bytes = imaging::encode_png(*imaging::to_luma(*page));
    if (!bytes) return {};
    const std::filesystem::path png = dir / ("text" + std::to_string(i) + ".png");
    std::ofstream(png, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes->data()),
               static_cast<std::streamsize>(bytes->size()));
    files.push_back(png.string());
  }
  return files;
}

bool installed(const std::string& program) {
  // The shell's `command -v` finds the program; output is capped at 64 KiB per stream and the run
  // at 30 s. A run that cannot start also counts as not installed.
  const auto found = process::run_prepared_with_limits({"sh", {"-c", "command -v " + program}, {}},
                                                       process::StandardInput::kNone, 1 << 16,
                                                       1 << 16, std::chrono::seconds(30));
  return found && found->status.success();
}

}  // namespace pdf_bench
