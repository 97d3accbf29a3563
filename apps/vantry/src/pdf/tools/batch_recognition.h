#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <mutex>
#include <span>
#include <string>
#include <vector>

#include "ocr/prepared_page.h"
#include "pdf/batch_compression.h"
#include "pdf/page_record.h"

namespace pdf_tool {

// Told each time the recognition of a page has finished: how many have,
// and of how many.
using RecognitionProgress = std::function<void(std::size_t done, std::size_t total)>;

// Recognises pages a batch at a time, one engine run a batch: each page is
// prepared for the engine and written aside while the writer compresses
// it, and the batch is read once all its pages are. A page whose reading
// looks turned is loaded again and read a second time turned upright.
// Keeps the first failure's words.
class BatchRecogniser {
 public:
  // `names` name the pages in messages; `load` gives a page again.
  BatchRecogniser(const std::vector<std::string>& names, const std::string& language,
                  const pdf::PageLoader& load, const RecognitionProgress& progress);

  // Pages a batch holds for `page_count` pages on `threads` workers: enough
  // batches to keep every worker busy, and few enough pages in each that
  // the engine's start is paid seldom and the first pages come soon.
  static std::size_t batch_size(std::size_t page_count, unsigned threads);

  // The preparer for the writer, with the given batch size.
  pdf::BatchPreparer preparer(std::size_t batch_size);

  std::string failure();

 private:
  bool look(std::size_t index, const pdf::PageRecord& page);
  bool finish(std::span<const std::size_t> indices, std::span<pdf::PageRecord> pages);
  std::expected<std::vector<ocr::RecognizedText>, std::string> read(
      std::span<const std::size_t> indices);
  bool fail(std::string message);

  const std::vector<std::string>& names_;
  const std::string& language_;
  const pdf::PageLoader& load_;
  const RecognitionProgress& progress_;
  std::mutex mutex_;
  std::map<std::size_t, ocr::PreparedPage> prepared_;
  std::string failure_;
  std::size_t done_ = 0;
};

// The words of a failed recognition, such as "EngineFailed: no data".
std::string failure_text(const ocr::RecognitionError& error);

}  // namespace pdf_tool
