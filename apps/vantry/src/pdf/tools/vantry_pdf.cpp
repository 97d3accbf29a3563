// vantry-pdf: builds a searchable PDF from image files, one page each, with
// an optional text file per page for the invisible text layer.

#include <cstdio>
#include <expected>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "pdf/tools/command_line.h"
#include "pdf/tools/files.h"
#include "imaging/decode.h"
#include "pdf/writer.h"

namespace {

std::expected<pdf::PageRecord, std::string> load_page(const pdf_tool::InputPage& input) {
  const auto encoded = pdf_tool::read_file(input.image_path);
  if (!encoded) return std::unexpected(encoded.error());
  auto image = imaging::decode(*encoded);
  if (!image) return std::unexpected("cannot decode " + input.image_path + ": " + image.error().message);

  pdf::PageRecord page;
  page.width = image->width;
  page.height = image->height;
  page.layout = pdf::PixelLayout::kRgba;  // the writer drops the alpha channel
  page.pixels = std::make_shared<const std::vector<std::uint8_t>>(std::move(image->pixels));
  if (!pdf::is_usable(page)) return std::unexpected(input.image_path + " gave no usable pixels");
  if (input.text_path) {
    const auto text = pdf_tool::read_file(*input.text_path);
    if (!text) return std::unexpected(text.error());
    page.text = std::string(text->begin(), text->end());
  }
  return page;
}

int fail(const std::string& message) {
  std::fprintf(stderr, "vantry-pdf: %s\n", message.c_str());
  return 1;
}

int run(const pdf_tool::PdfJob& job) {
  std::vector<pdf::PageRecord> pages;
  for (const auto& input : job.pages) {
    auto page = load_page(input);
    if (!page) return fail(page.error());
    pages.push_back(std::move(*page));
  }
  const auto bytes = pdf::build_document(pages);
  pages.clear();
  const auto written = pdf_tool::replace_file(job.output_path, bytes);
  return written ? 0 : fail(written.error());
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  const auto job = pdf_tool::parse_command_line(args);
  if (!job) {
    std::fprintf(stderr, "vantry-pdf: %s\n%.*s\n", job.error().c_str(),
                 static_cast<int>(pdf_tool::kUsage.size()), pdf_tool::kUsage.data());
    return 2;
  }
  try {
    return run(*job);
  } catch (const std::bad_alloc&) {
    // The output file is only ever replaced whole, so nothing is left half-written.
    return fail("not enough memory for these pages");
  }
}
