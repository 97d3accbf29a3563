// vantry-pdf: builds a searchable PDF from image files, one page each, with
// an optional text file per page for the invisible text layer, or with the
// words recognised on each page (--ocr).

#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <exception>
#include <expected>
#include <filesystem>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "imaging/decode.h"
#include "ocr/language.h"
#include "pdf/tools/command_line.h"
#include "pdf/tools/files.h"
#include "pdf/tools/image_density.h"
#include "pdf/tools/searchable_pdf.h"
#include "pdf/writer.h"
#include "process/interruption.h"
#include "vantry_build/version.h"

namespace {

std::expected<pdf::PageRecord, std::string> load_page(const pdf_tool::InputPage& input,
                                                      double given_dpi) {
  const auto encoded = pdf_tool::read_file(input.image_path);
  if (!encoded) return std::unexpected(encoded.error());
  auto image = imaging::decode(*encoded);
  if (!image) {
    return std::unexpected("cannot decode " + input.image_path + ": " + image.error().message);
  }

  pdf::PageRecord page;
  page.width = image->width;
  page.height = image->height;
  page.layout = pdf::PixelLayout::kRgba;  // the writer drops the alpha channel
  page.dpi = pdf_tool::stated_density(*encoded).value_or(given_dpi);
  page.pixels = std::make_shared<const std::vector<std::uint8_t>>(std::move(image->pixels));
  if (!pdf::is_usable(page)) return std::unexpected(input.image_path + " gave no usable pixels");
  if (input.text_path) {
    const auto text = pdf_tool::read_file(*input.text_path);
    if (!text) return std::unexpected(text.error());
    page.text = std::string(text->begin(), text->end());
  }
  return page;
}

unsigned core_count() {
  const unsigned cores = std::thread::hardware_concurrency();
  return cores == 0 ? 1 : cores;
}

// Decodes the pages on every core; the first failure in input order wins.
std::expected<std::vector<pdf::PageRecord>, std::string> load_pages(const pdf_tool::PdfJob& job) {
  std::vector<std::expected<pdf::PageRecord, std::string>> loaded(job.pages.size());
  std::atomic<std::size_t> next = 0;
  std::exception_ptr failure;
  std::atomic_flag failed;
  const auto work = [&] {
    try {
      for (std::size_t i = next++; i < loaded.size(); i = next++) {
        loaded[i] = load_page(job.pages[i], job.dpi);
      }
    } catch (...) {
      if (!failed.test_and_set()) failure = std::current_exception();
    }
  };
  {
    std::vector<std::jthread> helpers;
    for (unsigned i = 1; i < core_count() && i < loaded.size(); ++i) helpers.emplace_back(work);
    work();
  }
  if (failure) std::rethrow_exception(failure);
  std::vector<pdf::PageRecord> pages;
  for (auto& page : loaded) {
    if (!page) return std::unexpected(page.error());
    pages.push_back(std::move(*page));
  }
  return pages;
}

int fail(const std::string& message) {
  std::fprintf(stderr, "vantry-pdf: %s\n", message.c_str());
  return 1;
}

void show_progress(std::size_t done, std::size_t total) {
  std::fprintf(stderr, "page %zu of %zu\n", done, total);
}

std::expected<std::vector<std::uint8_t>, std::string> build(const pdf_tool::PdfJob& job,
                                                            std::vector<pdf::PageRecord> pages) {
  pdf::BuildOptions options{.quality = job.quality};
  // The file's name is the document's title, as viewers show it.
  options.info.title = std::filesystem::path(job.output_path).stem().string();
  if (!job.ocr_language) return pdf::build_document(pages, options);
  std::vector<std::string> names;
  for (const auto& input : job.pages) names.push_back(input.image_path);
  const bool terminal = ::isatty(STDERR_FILENO) == 1;
  options.threads = core_count();
  return pdf_tool::build_searchable_pdf(pages, names, *job.ocr_language, options,
                                        terminal ? show_progress : pdf_tool::RecognitionProgress{});
}

int run(const pdf_tool::PdfJob& job) {
  // Made first, so that an unwritable output is reported before any work.
  auto output = pdf_tool::OutputFile::create(job.output_path);
  if (!output) return fail(output.error());
  auto pages = load_pages(job);
  if (!pages) return fail(pages.error());
  const auto bytes = build(job, std::move(*pages));
  if (!bytes) return fail(bytes.error());
  const auto written = std::move(*output).commit(*bytes);
  return written ? 0 : fail(written.error());
}

constexpr std::string_view kHelp =
    "Usage: vantry-pdf [OPTIONS] OUT.pdf IMAGE [--text FILE] [IMAGE [--text FILE] ...]\n"
    "  or:  vantry-pdf [OPTIONS] --ocr LANG OUT.pdf IMAGE...\n"
    "Build a searchable PDF from picture files, one page each. A page gets the\n"
    "text of the --text FILE after it as its invisible text layer; with --ocr\n"
    "every page is recognised in the language LANG (such as eng, deu or eng+deu)\n"
    "and its words are laid over the picture. Each page has the true size of its\n"
    "picture: its pixels at the density the file states, else at --dpi.\n"
    "\n"
    "  --quality Q   small, standard (the default) or lossless: grey and colour\n"
    "                pages as JPEG at quality 50 or 75, or without loss; black\n"
    "                and white pages are always kept whole (CCITT Group 4)\n"
    "  --dpi N       density of pictures that state none, 10 to 10000 (300)\n"
    "  --text FILE   UTF-8 text for the page named just before\n"
    "  --ocr LANG    recognise every page with tesseract, in parallel on all cores\n"
    "  -h, --help    print this help and exit\n"
    "  --version     print the version and exit\n"
    "\n"
    "OUT.pdf is replaced only when the whole document was built. Exit status: 0 on\n"
    "success, 1 when the document could not be built or written, 2 for a usage error.\n";

// Answers --help and --version wherever they stand; returns whether it did.
bool answered_help_or_version(const std::vector<std::string_view>& args) {
  for (const std::string_view arg : args) {
    if (arg == "--help" || arg == "-h") {
      std::printf("%.*s", static_cast<int>(kHelp.size()), kHelp.data());
      return true;
    }
    if (arg == "--version") {
      std::printf("vantry-pdf %s\n", vantry_build::kVersion);
      return true;
    }
  }
  return false;
}

int usage(const std::string& reason) {
  std::fprintf(stderr, "vantry-pdf: %s\n%.*s\n", reason.c_str(),
               static_cast<int>(pdf_tool::kUsage.size()), pdf_tool::kUsage.data());
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  process::stop_children_and_remove_files_on_interrupt();
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  if (answered_help_or_version(args)) return 0;
  const auto job = pdf_tool::parse_command_line(args);
  if (!job) return usage(job.error());
  if (job->ocr_language && !ocr::is_valid_language_code(*job->ocr_language)) {
    return usage("not a language code: " + *job->ocr_language);
  }
  try {
    return run(*job);
  } catch (const std::bad_alloc&) {
    // The output file is only ever replaced whole, so nothing is left half-written.
    return fail("not enough memory for these pages");
  }
}
