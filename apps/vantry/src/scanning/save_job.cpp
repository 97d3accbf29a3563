#include "scanning/save_job.h"

#include <exception>

#include "files/replacing_file.h"
#include "operations/operation.h"
#include "pdf/recognized_words.h"
#include "pdf/writer.h"

namespace vantry::scanning {

namespace {

pdf::PixelLayout layout_of(imaging::PixelFormat format) {
  switch (format) {
    case imaging::PixelFormat::kGray8:
      return pdf::PixelLayout::kGray;
    case imaging::PixelFormat::kRgb8:
      return pdf::PixelLayout::kRgb;
    case imaging::PixelFormat::kRgba8:
      break;
  }
  return pdf::PixelLayout::kRgba;
}

// The page as the writer takes it: the buffer shared as it is (the writer
// drops alpha), shown turned as the review shows it, with the recognised
// words where the picture shows them.
pdf::PageRecord record_of(const ScannedPage& page) {
  pdf::PageRecord record;
  record.pixels = page.pixels;
  record.width = page.width;
  record.height = page.height;
  record.layout = layout_of(page.format);
  record.dpi = page.dpi;
  record.text = page.text;
  // Words read in another turn than the page's would land beside the
  // text they belong to; the page's text is then laid out line by line.
  if (page.text && page.words && page.words->quarter_turns % 4 == page.quarter_turns % 4)
    pdf::lay_recognized_words(*page.words, record);
  record.quarter_turns = page.quarter_turns % 4;
  return record;
}

}  // namespace

std::vector<std::uint8_t> build_pdf(const std::vector<ScannedPage>& pages, pdf::Quality quality) {
  std::vector<pdf::PageRecord> records;
  records.reserve(pages.size());
  for (const auto& page : pages) records.push_back(record_of(page));
  // Named, not braced in the call: a braced list there also matches the
  // overload taking a page preparer, which clang cannot rule out quietly.
  pdf::BuildOptions options;
  options.quality = quality;
  return pdf::build_document(records, options);
}

OperationFinished run_save(const SaveJob& job) {
  try {
    if (const auto* page = std::get_if<PagePicture>(&job.content)) {
      const auto bytes = encode_page_file(*page, page_file_type(job.path));
      const bool written = bytes && files::replace_file(job.path, *bytes).has_value();
      return finished(written ? job.success : job.failure);
    }
    const auto document = build_pdf(std::get<std::vector<ScannedPage>>(job.content), job.quality);
    return finished(files::replace_file(job.path, document) ? job.success : job.failure);
  } catch (const std::exception&) {
    return finished(job.failure);
  }
}

}  // namespace vantry::scanning
