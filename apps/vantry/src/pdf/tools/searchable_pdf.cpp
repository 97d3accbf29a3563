/*
 * Builds a searchable PDF by handing pdf::build_document a callback that recognises each page and
 * lays the recognised words into its record. Pages already in memory go through the Recogniser
 * here, one page per engine call; pages loaded on demand go through BatchRecogniser, with a batch
 * size chosen from the page and thread counts. In both paths build_document gives nothing on
 * failure, and the message is then asked of the recogniser.
 */
#include "pdf/tools/searchable_pdf.h"

#include <mutex>
#include <optional>
#include <thread>
#include <utility>

#include "imaging/view.h"
#include "ocr/recognize.h"
#include "pdf/recognized_words.h"
#include "pdf/tools/batch_recognition.h"
#include "pdf/tools/page_pixels.h"
#include "pdf/writer.h"

namespace pdf_tool {

namespace {

// Recognises pages on any thread and keeps the first failure's words.
class Recogniser {
 public:
  // Only references are kept: names, language and progress must outlive the Recogniser, as they do
  // while it lives in the calling function's scope.
  Recogniser(const std::vector<std::string>& names, const std::string& language,
             std::size_t page_count, const RecognitionProgress& progress)
      : names_(names), language_(language), page_count_(page_count), progress_(progress) {}

  // Returning false stops the build; of several failing pages, only the first to reach fail
  // records its message.
  bool operator()(std::size_t index, pdf::PageRecord& page) {
    if (!pdf::is_usable(page)) return fail("cannot recognise " + names_[index] + ": no picture");
    // Grey pages are looked at where they are; others through their luma.
    const auto text =
        page.layout == pdf::PixelLayout::kGray
            ? ocr::recognize(imaging::ImageView(page.width, page.height,
                                                imaging::PixelFormat::kGray8, *page.pixels),
                             language_)
            : ocr::recognize(luma_of(page), language_);
    if (!text) return fail("cannot recognise " + names_[index] + ": " + failure_text(text.error()));
    // Recognition runs outside the lock so that pages proceed in parallel; laying the words and
    // counting progress are serialised. done_ counts completions in finishing order, so progress
    // reads 1, 2, 3 whatever the page indices.
    std::lock_guard lock(mutex_);
    pdf::lay_recognized_words(*text, page);
    if (progress_) progress_(++done_, page_count_);
    return true;
  }

  // Read once build_document has returned; empty when no page failed recognition.
  std::string failure() {
    std::lock_guard lock(mutex_);
    return failure_;
  }

 private:
  bool fail(std::string message) {
    std::lock_guard lock(mutex_);
    if (failure_.empty()) failure_ = std::move(message);
    return false;
  }

  const std::vector<std::string>& names_;
  const std::string& language_;
  std::size_t page_count_;
  const RecognitionProgress& progress_;
  std::mutex mutex_;
  std::string failure_;
  std::size_t done_ = 0;
};

}  // namespace

std::expected<std::vector<std::uint8_t>, std::string> build_searchable_pdf(
    std::size_t page_count, const pdf::PageLoader& load, const std::vector<std::string>& names,
    const std::string& language, const pdf::BuildOptions& options,
    const RecognitionProgress& progress) {
  BatchRecogniser recognise(names, language, load, progress);
  // Used only to size the batches; build_document chooses its own worker count from options.
  const unsigned threads =
      options.threads != 0 ? options.threads : std::thread::hardware_concurrency();
  auto bytes = pdf::build_document(
      page_count, load, recognise.preparer(BatchRecogniser::batch_size(page_count, threads)),
      options);
  // The recogniser's first failure, or an empty message when the stop came from the loader.
  if (!bytes) return std::unexpected(recognise.failure());
  return std::move(*bytes);
}

std::expected<std::vector<std::uint8_t>, std::string> build_searchable_pdf(
    const std::vector<pdf::PageRecord>& pages, const std::vector<std::string>& names,
    const std::string& language, const pdf::BuildOptions& options,
    const RecognitionProgress& progress) {
  Recogniser recognise(names, language, pages.size(), progress);
  // The lambda captures by reference: Recogniser holds a mutex and so cannot be copied into a
  // callable wrapper.
  auto bytes = pdf::build_document(
      pages, [&](std::size_t index, pdf::PageRecord& page) { return recognise(index, page); },
      options);
  if (!bytes) return std::unexpected(recognise.failure());
  return std::move(*bytes);
}

}  // namespace pdf_tool
