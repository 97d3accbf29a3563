/*
 * Turns test lines into a real page picture in four steps: the lines become one text object in a
 * hand-built one-page PDF, the PDF is written to the scratch directory, pdftoppm rasterizes it
 * into a grey PGM there, and the PGM is decoded. Each step can fail and gives nullopt. The fixed
 * names page.pdf and page.pgm are overwritten on each call and left behind in the scratch
 * directory.
 */
#include "rendered_page.h"

#include <fstream>
#include <iterator>

#include "imaging/decode.h"
#include "process/run.h"
#include "small_files.h"

namespace ocr::testing {
namespace {

// Backslash-escapes the three bytes with special meaning inside a PDF literal string, so "a(b)"
// becomes "a\(b\)"; every other byte, Latin-1 included, passes through unchanged.
std::string escape(const std::string& line) {
  std::string out;
  for (char c : line) {
    if (c == '(' || c == ')' || c == '\\') out.push_back('\\');
    out.push_back(c);
  }
  return out;
}

std::string pdf_with(const std::vector<std::string>& lines) {
  // Begins text in font F1 at 14 pt, starting at 72,760 points from the bottom left with a leading
  // of 22; each line is shown with Tj and then T* moves down one leading.
  std::string content = "BT /F1 14 Tf 72 760 Td 22 TL\n";
  for (const std::string& line : lines) content += "(" + escape(line) + ") Tj T*\n";
  content += "ET\n";
  // The objects are numbered from 1 in list order, which the references 2 0 R, 3 0 R, 4 0 R and 5
  // 0 R depend on, so the order must not change. The page is 595 by 842 points.
  return test_support::numbered_pdf({
      "<< /Type /Catalog /Pages 2 0 R >>",
      "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Resources << /Font << /F1 4 0 R "
      ">> >> /Contents 5 0 R >>",
      "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>",
      test_support::stream_object("", content),
  });
}

}  // namespace

std::optional<imaging::RgbaImage> render_text_page(const std::vector<std::string>& latin1_lines,
                                                   const std::filesystem::path& scratch_dir) {
  const std::filesystem::path pdf = scratch_dir / "page.pdf";
  if (!test_support::write_file(pdf, pdf_with(latin1_lines))) return std::nullopt;
  const std::filesystem::path stem = scratch_dir / "page";
  // With -singlefile, pdftoppm writes stem plus ".pgm" with no page-number suffix, which is why
  // page.pgm is read below. Each output stream is capped at 1 MiB and the run at 60 seconds.
  auto run = process::run_prepared_with_limits(
      {"pdftoppm", {"-r", "300", "-gray", "-singlefile", pdf.string(), stem.string()}, {}},
      process::StandardInput::kNone, 1 << 20, 1 << 20, std::chrono::seconds(60));
  // Covers both a run that could not start and a renderer that exited unsuccessfully.
  if (!run || !run->status.success()) return std::nullopt;
  std::ifstream in(scratch_dir / "page.pgm", std::ios::binary);
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
  auto image = imaging::decode(bytes);
  if (!image) return std::nullopt;
  return std::move(*image);
}

}  // namespace ocr::testing
