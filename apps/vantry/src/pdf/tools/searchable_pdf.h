#pragma once

#include <cstddef>
#include <cstdint>
#include <expected>
#include <functional>
#include <string>
#include <vector>

#include "pdf/page_record.h"
#include "pdf/writer.h"

namespace pdf_tool {

// Told each time the recognition of a page has finished: how many have,
// and of how many.
using RecognitionProgress = std::function<void(std::size_t done, std::size_t total)>;

// Builds a searchable PDF of decoded RGBA pages: every page is recognised
// with `language` and gets its words laid over the image. Pages run on
// `options.threads` workers (0: one per core), each recognising a page and
// then compressing it, so that the recognition of one page overlaps the
// compression of another; the bytes are those of a run on one thread.
// `names` name the pages in messages. A page that cannot be recognised
// stops the work and is reported.
std::expected<std::vector<std::uint8_t>, std::string> build_searchable_pdf(
    const std::vector<pdf::PageRecord>& pages, const std::vector<std::string>& names,
    const std::string& language, const pdf::BuildOptions& options,
    const RecognitionProgress& progress = {});

}  // namespace pdf_tool
