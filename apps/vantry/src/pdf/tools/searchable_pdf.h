#pragma once

#include <cstddef>
#include <cstdint>
#include <expected>
#include <functional>
#include <string>
#include <vector>

#include "pdf/page_record.h"
#include "pdf/tools/batch_recognition.h"
#include "pdf/writer.h"

namespace pdf_tool {

// Builds a searchable PDF of decoded pages (grey, RGB or RGBA): every page is recognised
// with `language` and gets its words laid over the image. Pages run on
// `options.threads` workers (0: one per core); each page is compressed while
// the engine reads it, and a page done before its turn waits as its
// compressed bytes, so the workers never wait for one another; the bytes
// are those of a run on one thread. `names` name the pages in messages. A
// page that cannot be recognised stops the work and is reported.
std::expected<std::vector<std::uint8_t>, std::string> build_searchable_pdf(
    const std::vector<pdf::PageRecord>& pages, const std::vector<std::string>& names,
    const std::string& language, const pdf::BuildOptions& options,
    const RecognitionProgress& progress = {});

// The same for `page_count` pages that `load` gives one at a time, a batch
// of pages to one engine run (batch_recognition.h): each page is compressed
// and prepared for the engine by the worker that loaded it, which lets go of
// the picture once both are done and has the batch read once all its pages
// are; `load` gives a page whose reading looks turned a second time. When the loader gives nothing,
// the message is empty: the loader reports its own failures.
std::expected<std::vector<std::uint8_t>, std::string> build_searchable_pdf(
    std::size_t page_count, const pdf::PageLoader& load, const std::vector<std::string>& names,
    const std::string& language, const pdf::BuildOptions& options,
    const RecognitionProgress& progress = {});

}  // namespace pdf_tool
