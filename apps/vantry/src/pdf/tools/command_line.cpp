/*
 * Parses the tool's arguments into a PdfJob. Leading --quality and --dpi options come off first.
 * The rest is then either an --ocr job (language, output, images) or an output file followed by
 * images, each optionally followed by one --text file. Every misuse gives a short message instead
 * of a job.
 */
#include "pdf/tools/command_line.h"

#include <charconv>

namespace pdf_tool {

namespace {

constexpr std::string_view kTextOption = "--text";
constexpr std::string_view kOcrOption = "--ocr";
constexpr std::string_view kQualityOption = "--quality";
constexpr std::string_view kDpiOption = "--dpi";

std::expected<double, std::string> parse_dpi(std::string_view text) {
  double dpi = 0;
  // The whole value has to be a number: "300dpi" leaves end short of the text and is refused.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), dpi);
  // Written as negated comparisons so that NaN, which fails both, is refused too.
  if (error != std::errc() || end != text.data() + text.size() || !(dpi >= kLowestDpi) ||
      !(dpi <= kHighestDpi)) {
    return std::unexpected("--dpi takes a number from 10 to 10000: " + std::string(text));
  }
  return dpi;
}

// Takes the leading --quality and --dpi options off `args`.
std::expected<void, std::string> parse_options(std::span<const std::string_view>& args,
                                               PdfJob& job) {
  // Stops at the first argument that is neither option, so an option after the output file is read
  // as a file name.
  while (!args.empty() && (args[0] == kQualityOption || args[0] == kDpiOption)) {
    if (args.size() < 2) return std::unexpected(std::string(args[0]) + " needs a value");
    if (args[0] == kQualityOption) {
      const auto quality = pdf::quality_from_name(args[1]);
      if (!quality) {
        return std::unexpected("--quality takes small, standard or lossless: " +
                               std::string(args[1]));
      }
      job.quality = *quality;
    } else {
      const auto dpi = parse_dpi(args[1]);
      if (!dpi) return std::unexpected(dpi.error());
      job.dpi = *dpi;
    }
    // Each option uses two arguments, its name and its value.
    args = args.subspan(2);
  }
  return {};
}

std::expected<PdfJob, std::string> parse_ocr_job(std::span<const std::string_view> args,
                                                 PdfJob job) {
  // args[0] is still --ocr here, so four arguments are the least: --ocr, language, output file and
  // one image.
  if (args.size() < 4) {
    return std::unexpected("--ocr needs a language, an output file and at least one image");
  }
  job.output_path = std::string(args[2]);
  job.ocr_language = std::string(args[1]);
  for (const std::string_view image : args.subspan(3)) {
    // Any --text among the images is refused, not only one right after an image.
    if (image == kTextOption) return std::unexpected("--text cannot be used with --ocr");
    job.pages.push_back({std::string(image), std::nullopt});
  }
  return job;
}

}  // namespace

std::expected<PdfJob, std::string> parse_command_line(std::span<const std::string_view> args) {
  PdfJob job;
  if (const auto options = parse_options(args, job); !options) {
    return std::unexpected(options.error());
  }
  if (!args.empty() && args[0] == kOcrOption) return parse_ocr_job(args, std::move(job));
  if (args.size() < 2) {
    return std::unexpected("an output file and at least one image are needed");
  }
  job.output_path = std::string(args[0]);
  for (std::size_t i = 1; i < args.size(); ++i) {
    // Any argument other than --text is taken as an image path, including unknown options.
    if (args[i] != kTextOption) {
      job.pages.push_back({std::string(args[i]), std::nullopt});
      continue;
    }
    if (job.pages.empty()) {
      return std::unexpected("--text must follow an image");
    }
    // A second --text for the same image is refused instead of replacing the first.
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
