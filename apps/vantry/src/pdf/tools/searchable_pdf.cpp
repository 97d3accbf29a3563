#include "pdf/tools/searchable_pdf.h"

#include <mutex>

#include "imaging/view.h"
#include "ocr/recognize.h"
#include "pdf/tools/recognized_words.h"
#include "pdf/writer.h"

namespace pdf_tool {

namespace {

imaging::ImageView view_of(const pdf::PageRecord& page) {
  return imaging::ImageView(page.width, page.height, imaging::PixelFormat::kRgba8, *page.pixels);
}

std::string failure_text(const ocr::RecognitionError& error) {
  std::string text(ocr::kind_name(error));
  if (const auto* failed = std::get_if<ocr::EngineFailed>(&error)) {
    if (!failed->message.empty()) text += ": " + failed->message;
  } else if (const auto* io = std::get_if<ocr::Io>(&error)) {
    text += ": " + io->error.message();
  }
  return text;
}

}  // namespace

std::expected<std::vector<std::uint8_t>, std::string> build_searchable_pdf(
    const std::vector<pdf::PageRecord>& pages, const std::vector<std::string>& names,
    const std::string& language, const pdf::BuildOptions& options,
    const RecognitionProgress& progress) {
  std::mutex mutex;
  std::string failure;
  std::size_t done = 0;
  const auto recognise = [&](std::size_t index, pdf::PageRecord& page) {
    if (page.layout != pdf::PixelLayout::kRgba) {
      std::lock_guard lock(mutex);
      failure = "cannot recognise " + names[index] + ": not an RGBA picture";
      return false;
    }
    const auto text = ocr::recognize(view_of(page), language);
    std::lock_guard lock(mutex);
    if (!text) {
      if (failure.empty()) {
        failure = "cannot recognise " + names[index] + ": " + failure_text(text.error());
      }
      return false;
    }
    lay_recognized_words(*text, page);
    if (progress) progress(++done, pages.size());
    return true;
  };
  auto bytes = pdf::build_document(pages, recognise, options);
  if (!bytes) return std::unexpected(failure);
  return std::move(*bytes);
}

}  // namespace pdf_tool
