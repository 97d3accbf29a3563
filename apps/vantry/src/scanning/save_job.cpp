#include "scanning/save_job.h"

#include <exception>

#include "operations/operation.h"
#include "pdf/tools/recognized_words.h"
#include "pdf/writer.h"
#include "scanning/save_file.h"

namespace vantry::scanning {

namespace {

// The page as the writer takes it: the RGBA buffer shared as it is (the
// writer drops alpha), with the recognised words where the picture shows them.
pdf::PageRecord record_of(const ScannedPage& page) {
  pdf::PageRecord record;
  record.pixels = page.pixels;
  record.width = page.width;
  record.height = page.height;
  record.layout = pdf::PixelLayout::kRgba;
  record.dpi = page.dpi;
  record.text = page.text;
  if (page.text && page.words) pdf_tool::lay_recognized_words(*page.words, record);
  return record;
}

}  // namespace

std::vector<std::uint8_t> build_pdf(const std::vector<ScannedPage>& pages, pdf::Quality quality) {
  std::vector<pdf::PageRecord> records;
  records.reserve(pages.size());
  for (const auto& page : pages) records.push_back(record_of(page));
  return pdf::build_document(records, {.quality = quality});
}

OperationFinished run_save(const SaveJob& job) {
  try {
    if (const auto* bytes = std::get_if<SharedBytes>(&job.content)) {
      if (*bytes && write_file_replacing(job.path, **bytes)) return finished(job.success);
      return finished(job.failure);
    }
    const auto document = build_pdf(std::get<std::vector<ScannedPage>>(job.content), job.quality);
    return finished(write_file_replacing(job.path, document) ? job.success : job.failure);
  } catch (const std::exception&) {
    return finished(job.failure);
  }
}

}  // namespace vantry::scanning
