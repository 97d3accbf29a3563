#include "pdf/tools/command_line.h"

namespace pdf_tool {

namespace {

constexpr std::string_view kTextOption = "--text";
constexpr std::string_view kOcrOption = "--ocr";

std::expected<PdfJob, std::string> parse_ocr_job(std::span<const std::string_view> args) {
  if (args.size() < 4) {
    return std::unexpected("--ocr needs a language, an output file and at least one image");
  }
  PdfJob job{std::string(args[2]), {}, std::string(args[1])};
  for (const std::string_view image : args.subspan(3)) {
    if (image == kTextOption) return std::unexpected("--text cannot be used with --ocr");
    job.pages.push_back({std::string(image), std::nullopt});
  }
  return job;
}

}  // namespace

std::expected<PdfJob, std::string> parse_command_line(std::span<const std::string_view> args) {
  if (!args.empty() && args[0] == kOcrOption) return parse_ocr_job(args);
  if (args.size() < 2) {
    return std::unexpected("an output file and at least one image are needed");
  }
  PdfJob job{std::string(args[0]), {}, std::nullopt};
  for (std::size_t i = 1; i < args.size(); ++i) {
    if (args[i] != kTextOption) {
      job.pages.push_back({std::string(args[i]), std::nullopt});
      continue;
    }
    if (job.pages.empty()) {
      return std::unexpected("--text must follow an image");
    }
    if (job.pages.back().text_path) {
      return std::unexpected("an image takes one --text at most: " + job.pages.back().image_path);
    }
    if (i + 1 == args.size()) {
      return std::unexpected("--text needs a file name");
    }
    job.pages.back().text_path = std::string(args[++i]);
  }
  return job;
}

}  // namespace pdf_tool
