// vantry-pdf: builds a searchable PDF from image files, one page each, with
// an optional text file per page for the invisible text layer, or with the
// words recognised on each page (--ocr).

#include <malloc.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <expected>
#include <filesystem>
#include <mutex>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "ocr/language.h"
#include "pdf/tools/command_line.h"
#include "pdf/tools/files.h"
#include "pdf/tools/image_density.h"
#include "pdf/tools/page_pixels.h"
#include "pdf/tools/searchable_pdf.h"
#include "pdf/writer.h"
#include "process/interruption.h"
#include "vantry_build/version.h"

namespace {

std::expected<pdf::PageRecord, std::string> load_page(const pdf_tool::InputPage& input,
                                                      double given_dpi) {
  pdf::PageRecord page;
  {
    // Scoped so that the file's bytes are let go of once decoded.
    const auto encoded = pdf_tool::read_file(input.image_path);
    if (!encoded) return std::unexpected(encoded.error());
    page.dpi = pdf_tool::stated_density(*encoded).value_or(given_dpi);
    const auto decoded = pdf_tool::decode_pixels(*encoded, page);
    if (!decoded)
      return std::unexpected("cannot decode " + input.image_path + ": " + decoded.error());
  }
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

// Loads each page when a worker is ready for it; the first failure in input
// order is the one reported.
class PageFiles {
 public:
  explicit PageFiles(const pdf_tool::PdfJob& job) : job_(job) {}

  std::optional<pdf::PageRecord> operator()(std::size_t index) {
    auto page = load_page(job_.pages[index], job_.dpi);
    if (page) return std::move(*page);
    std::lock_guard lock(mutex_);
    if (index < failed_index_) {
      failed_index_ = index;
      failure_ = page.error();
    }
    return std::nullopt;
  }

  // The loader's failure, else `other`.
  std::string failure_or(const std::string& other) {
    std::lock_guard lock(mutex_);
    return failure_.empty() ? other : failure_;
  }

 private:
  const pdf_tool::PdfJob& job_;
  std::mutex mutex_;
  std::size_t failed_index_ = SIZE_MAX;
  std::string failure_;
};

// Every page takes working pictures of megabytes each, made anew for each
// page. Kept in the process once freed, they are reused by the next page
// instead of being mapped afresh, faulted in page by page and zeroed: that
// took more than a third of the tool's own time.
void keep_freed_pictures() {
  constexpr int kLargestKept = 256 << 20;
  ::mallopt(M_MMAP_THRESHOLD, kLargestKept);
  ::mallopt(M_TRIM_THRESHOLD, kLargestKept);
}

int fail(const std::string& message) {
  std::fprintf(stderr, "vantry-pdf: %s\n", message.c_str());
  return 1;
}

void show_progress(std::size_t done, std::size_t total) {
  std::fprintf(stderr, "page %zu of %zu\n", done, total);
}

std::expected<std::vector<std::uint8_t>, std::string> build(const pdf_tool::PdfJob& job) {
  pdf::BuildOptions options;
  options.quality = job.quality;
  // The file's name is the document's title, as viewers show it.
  options.info.title = std::filesystem::path(job.output_path).stem().string();
  options.threads = core_count();
  PageFiles files(job);
  const pdf::PageLoader load = [&](std::size_t index) { return files(index); };
  if (!job.ocr_language) {
    auto bytes = pdf::build_document(job.pages.size(), load, options);
    if (!bytes) return std::unexpected(files.failure_or("cannot build the document"));
    return std::move(*bytes);
  }
  std::vector<std::string> names;
  for (const auto& input : job.pages) names.push_back(input.image_path);
  const bool terminal = ::isatty(STDERR_FILENO) == 1;
  auto bytes =
      pdf_tool::build_searchable_pdf(job.pages.size(), load, names, *job.ocr_language, options,
                                     terminal ? show_progress : pdf_tool::RecognitionProgress{});
  if (!bytes) return std::unexpected(files.failure_or(bytes.error()));
  return std::move(*bytes);
}

int run(const pdf_tool::PdfJob& job) {
  // Made first, so that an unwritable output is reported before any work.
  auto output = pdf_tool::OutputFile::create(job.output_path);
  if (!output) return fail(output.error());
  const auto bytes = build(job);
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
  keep_freed_pictures();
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
