#pragma once

#include <expected>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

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
};

inline constexpr std::string_view kUsage =
    "usage: vantry-pdf OUT.pdf IMAGE [--text FILE] [IMAGE [--text FILE] ...]\n"
    "       vantry-pdf --ocr LANG OUT.pdf IMAGE...";

// Reads the arguments after the program name. A --text option belongs to the
// image right before it; --ocr comes first and takes no --text. Returns a
// short reason on misuse.
std::expected<PdfJob, std::string> parse_command_line(std::span<const std::string_view> args);

}  // namespace pdf_tool
