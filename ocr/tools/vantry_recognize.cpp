// vantry-recognize IMAGE [CODE]: prepares and recognises one picture file
// the way a scanned page is recognised, prints the page text on standard
// output and the status line the page would get on standard error, so the
// text can be piped on its own. Used to check an OCR setup.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "imaging/decode.h"
#include "ocr/plain_text.h"
#include "ocr/recognize.h"
#include "ocr/status.h"
#include "process/interruption.h"
#include "vantry_build/version.h"

namespace {

// These are the exit statuses the help text promises; success returns 0.
constexpr int kRecognitionFailed = 1;
constexpr int kUsageOrInput = 2;

constexpr const char* kHelp =
    "Usage: vantry-recognize IMAGE [CODE]\n"
    "Recognise the text of one picture file the way Vantry recognises a scanned\n"
    "page: the page text goes to standard output, the page's status line to\n"
    "standard error. Used to check a text recognition setup.\n"
    "\n"
    "  IMAGE        a PNG, JPEG or PNM picture\n"
    "  CODE         a language code such as eng (default), deu, fra, spa or eng+deu\n"
    "  -h, --help   print this help and exit\n"
    "  --version    print the version and exit\n"
    "\n"
    "Exit status: 0 when the page was recognised, 1 when recognition failed,\n"
    "2 for a usage error or a picture that cannot be read.\n";

// Answers --help and --version wherever they stand; returns whether it did.
bool answered_help_or_version(int argc, char** argv) {
  // Scans every argument, so "vantry-recognize page.png --help" prints the help. Whichever of
  // --help, -h or --version comes first wins.
  for (int index = 1; index < argc; ++index) {
    if (std::strcmp(argv[index], "--help") == 0 || std::strcmp(argv[index], "-h") == 0) {
      std::cout << kHelp;
      return true;
    }
    if (std::strcmp(argv[index], "--version") == 0) {
      std::cout << "vantry-recognize " << vantry_build::kVersion << "\n";
      return true;
    }
  }
  return false;
}

// Reads the whole file as raw bytes. Stopping at the end of the file sets the stream's fail and
// eof flags, so only bad() counts as a read error, and an empty file succeeds with no bytes.
bool read_file(const char* path, std::vector<std::uint8_t>& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

// Only three alternatives carry a detail. The others give an empty string, and main then prints
// the kind name alone.
std::string error_detail(const ocr::RecognitionError& error) {
  if (const auto* failed = std::get_if<ocr::EngineFailed>(&error)) return failed->message;
  if (const auto* io = std::get_if<ocr::Io>(&error)) return io->error.message();
  if (const auto* enc = std::get_if<ocr::ImageEncoding>(&error)) return enc->error.message;
  return {};
}

}  // namespace

int main(int argc, char** argv) {
  // This is installed before anything else, so an interrupt during recognition still stops child
  // processes and removes the files being tracked.
  process::stop_children_and_remove_files_on_interrupt();
  // Help and version are answered before the argument count is checked, so they work even with
  // extra arguments.
  if (answered_help_or_version(argc, argv)) return 0;
  if (argc < 2 || argc > 3) {
    std::cerr << "vantry-recognize: expected IMAGE and at most one language CODE\n"
                 "Usage: vantry-recognize IMAGE [CODE]\n"
                 "  CODE is a language code such as eng (default), deu, fra, spa or eng+deu\n";
    return kUsageOrInput;
  }
  std::vector<std::uint8_t> bytes;
  if (!read_file(argv[1], bytes)) {
    std::cerr << "vantry-recognize: cannot read " << argv[1] << "\n";
    return kUsageOrInput;
  }
  auto image = imaging::decode(bytes);
  if (!image) {
    std::cerr << "vantry-recognize: " << argv[1] << ": " << image.error().message << "\n";
    return kUsageOrInput;
  }
  const std::string code = argc == 3 ? argv[2] : "eng";
  const auto outcome = ocr::recognize(*image, code);
  // Text goes to standard output only when there are words, so an empty page prints nothing there.
  // The status line always goes to standard error.
  if (outcome && !outcome->words.empty()) std::cout << ocr::plain_text(*outcome) << std::endl;
  std::cerr << ocr::scan_status_text(outcome) << "\n";
  if (!outcome) {
    // This prints, for example, "vantry-recognize: EngineFailed: OCR returned too many words".
    std::cerr << "vantry-recognize: " << ocr::kind_name(outcome.error());
    const std::string detail = error_detail(outcome.error());
    if (!detail.empty()) std::cerr << ": " << detail;
    std::cerr << "\n";
    return kRecognitionFailed;
  }
  return 0;
}
