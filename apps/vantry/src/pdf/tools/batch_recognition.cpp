/*
 * Recognises pages in batches through the writer's BatchPreparer. look prepares each page as it
 * arrives and stores it in prepared_ under its index. finish takes a batch's prepared pages out,
 * reads them in one engine run, reads again any page that looks turned, and lays the words on the
 * records. prepared_, failure_ and done_ are shared between these callbacks and guarded by mutex_;
 * fail keeps only the first message.
 */
#include "pdf/tools/batch_recognition.h"

#include <algorithm>
#include <utility>

#include "imaging/view.h"
#include "ocr/orientation.h"
#include "pdf/recognized_words.h"
#include "pdf/tools/page_pixels.h"

namespace pdf_tool {

namespace {

// Past five pages a run, the engine's start is a small part of its work.
constexpr std::size_t kMostPagesARun = 5;

// Prepares a page for the engine: grey pages where they are, others through
// their luma.
std::expected<ocr::PreparedPage, ocr::RecognitionError> prepare(const pdf::PageRecord& page,
                                                                int quarter_turns) {
  // A grey page is viewed in place; any other page is first reduced to a luma image, which stays
  // alive until prepare_page returns.
  if (page.layout == pdf::PixelLayout::kGray) {
    return ocr::prepare_page(
        imaging::ImageView(page.width, page.height, imaging::PixelFormat::kGray8, *page.pixels),
        quarter_turns);
  }
  const imaging::GrayImage luma = luma_of(page);
  return ocr::prepare_page(imaging::ImageView(luma), quarter_turns);
}

}  // namespace

std::string failure_text(const ocr::RecognitionError& error) {
  std::string text(ocr::kind_name(error));
  // Only EngineFailed and Io add words after the kind name; every other kind gives the name alone.
  if (const auto* failed = std::get_if<ocr::EngineFailed>(&error)) {
    if (!failed->message.empty()) text += ": " + failed->message;
  } else if (const auto* io = std::get_if<ocr::Io>(&error)) {
    text += ": " + io->error.message();
  }
  return text;
}

BatchRecogniser::BatchRecogniser(const std::vector<std::string>& names, const std::string& language,
                                 const pdf::PageLoader& load, const RecognitionProgress& progress)
    : names_(names), language_(language), load_(load), progress_(progress) {}

std::size_t BatchRecogniser::batch_size(std::size_t page_count, unsigned threads) {
  const std::size_t workers = std::max(threads, 1u);
  // Pages per worker, rounded up, then kept within 1..5: 12 pages on 4 threads give 3, 100 pages
  // give 5, and 0 pages or 0 threads still give at least 1.
  return std::clamp<std::size_t>((page_count + workers - 1) / workers, 1, kMostPagesARun);
}

pdf::BatchPreparer BatchRecogniser::preparer(std::size_t batch_size) {
  // Both callbacks capture this, so the recogniser has to outlive the preparer it returns.
  return {batch_size,
          [this](std::size_t index, const pdf::PageRecord& page) { return look(index, page); },
          [this](std::span<const std::size_t> indices, std::span<pdf::PageRecord> pages) {
            return finish(indices, pages);
          }};
}

std::string BatchRecogniser::failure() {
  std::lock_guard lock(mutex_);
  return failure_;
}

bool BatchRecogniser::look(std::size_t index, const pdf::PageRecord& page) {
  // Prepared with no turn; whether the page is upright is judged from its reading in finish.
  auto prepared = prepare(page, 0);
  if (!prepared) {
    return fail("cannot recognise " + names_[index] + ": " + failure_text(prepared.error()));
  }
  std::lock_guard lock(mutex_);
  // A page prepared twice under the same index keeps only the later preparation.
  prepared_.insert_or_assign(index, std::move(*prepared));
  return true;
}

// One run for the batch; when it fails, each page is read on its own, so
// that the message names the page that fails.
std::expected<std::vector<ocr::RecognizedText>, std::string> BatchRecogniser::read(
    std::span<const std::size_t> indices) {
  std::vector<ocr::PreparedPage> pages;
  {
    std::lock_guard lock(mutex_);
    for (const std::size_t index : indices) {
      // The pages are moved out and erased under the lock, so the engine runs without holding it;
      // at() throws if a page of the batch was never prepared.
      pages.push_back(std::move(prepared_.at(index)));
      prepared_.erase(index);
    }
  }
  auto together = ocr::read_pages(pages, language_);
  // A one-page batch has already failed on its own, so reading it again alone would only repeat
  // the run.
  if (together || pages.size() == 1) {
    if (together) return std::move(*together);
    return std::unexpected("cannot recognise " + names_[indices.front()] + ": " +
                           failure_text(together.error()));
  }
  std::vector<ocr::RecognizedText> readings;
  for (std::size_t i = 0; i < pages.size(); ++i) {
    // Pages are read singly until the first failure, whose name goes into the message; readings
    // gathered before it are dropped.
    auto alone = ocr::read_pages(std::span(pages).subspan(i, 1), language_);
    if (!alone) {
      return std::unexpected("cannot recognise " + names_[indices[i]] + ": " +
                             failure_text(alone.error()));
    }
    readings.push_back(std::move(alone->front()));
  }
  return readings;
}

bool BatchRecogniser::finish(std::span<const std::size_t> indices,
                             std::span<pdf::PageRecord> pages) {
  auto readings = read(indices);
  if (!readings) return fail(std::move(readings.error()));
  for (std::size_t i = 0; i < pages.size(); ++i) {
    ocr::RecognizedText text = std::move((*readings)[i]);
    if (ocr::suggested_quarter_turns(text) != 0) {
      // The picture was let go of: a turned page is rare enough to load again.
      const std::optional<pdf::PageRecord> page = load_(indices[i]);
      // The message is empty here, so failure_ stays empty and a later failure can still fill it.
      if (!page || !pdf::is_usable(*page)) return fail("");
      const imaging::GrayImage luma = luma_of(*page);
      auto better = ocr::read_again_if_turned(imaging::ImageView(luma), language_, std::move(text));
      if (!better) {
        return fail("cannot recognise " + names_[indices[i]] + ": " + failure_text(better.error()));
      }
      text = std::move(*better);
    }
    // Held while the words are laid and done_ is counted, so progress is reported under the lock
    // with counts that rise by one each time.
    std::lock_guard lock(mutex_);
    pdf::lay_recognized_words(text, pages[i]);
    if (progress_) progress_(++done_, names_.size());
  }
  return true;
}

bool BatchRecogniser::fail(std::string message) {
  std::lock_guard lock(mutex_);
  if (failure_.empty()) failure_ = std::move(message);
  return false;
}

}  // namespace pdf_tool
