#pragma once

#include <expected>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "pdf/image_encoding.h"

namespace pdf_tool {

// One page to build: an image file and, optionally, a UTF-8 text file whose
// contents become the page's searchable text.
struct InputPage {
  std::string image_path;
  std::optional<std::string> text_path;
};

struct PdfJob {
  std::string output_path;
  std::vector<InputPage> pages;
  // Set by --ocr: every page is recognised with this language code and gets
  // its words laid over the image.
  std::optional<std::string> ocr_language;
  // --quality: how grey and colour pages are compressed.
  pdf::Quality quality = pdf::Quality::kStandard;
  // --dpi: the density of pictures that do not give their own.
  double dpi = 300;
};

inline constexpr std::string_view kUsage =
    "usage: vantry-pdf [OPTIONS] OUT.pdf IMAGE [--text FILE] [IMAGE [--text FILE] ...]\n"
    "       vantry-pdf [OPTIONS] --ocr LANG OUT.pdf IMAGE...\n"
    "options: --quality small|standard|lossless, --dpi N";

// The densities --dpi takes.
inline constexpr double kLowestDpi = 10;
inline constexpr double kHighestDpi = 10000;

// Reads the arguments after the program name. --quality and --dpi come
// first, in any order; a --text option belongs to the image right before
// it; --ocr comes after those options and takes no --text. Returns a short
// reason on misuse.
std::expected<PdfJob, std::string> parse_command_line(std::span<const std::string_view> args);

}  // namespace pdf_tool
