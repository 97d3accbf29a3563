#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "pdf/batch_compression.h"
#include "pdf/document_info.h"
#include "pdf/page_compression.h"
#include "pdf/page_record.h"

namespace pdf {

struct BuildOptions {
  // How many threads may compress page images at once, the calling thread
  // included; 0 means one per processor core. The output does not depend
  // on it.
  unsigned threads = 0;
  // How grey and colour pages are compressed.
  Quality quality = Quality::kStandard;
  // The title and time the document names; a time of 0 means now.
  DocumentInfo info;
};

// Builds a PDF 1.7 document with one page per usable record, in input
// order: each page the true size of its scan (page_size.h), the image
// filling it, with the record's text as an invisible, searchable layer.
// Unusable records are left out; with none usable the page tree is empty.
// Every image is compressed once, as `options.quality` asks. Nothing fails
// but memory (std::bad_alloc).
std::vector<std::uint8_t> build_document(std::span<const PageRecord> records,
                                         const BuildOptions& options = {});

// The same, with each usable page's text layer filled in by `prepare` on a
// thread of its own while the page is compressed, so that slow work such as
// text recognition overlaps the compression; calls for different pages may
// run at once. The bytes do not depend on the thread
// count as long as `prepare` gives each page the same text layer. Gives
// nothing when `prepare` stopped the build.
std::optional<std::vector<std::uint8_t>> build_document(std::span<const PageRecord> records,
                                                        const PagePreparer& prepare,
                                                        const BuildOptions& options = {});

// The same for `page_count` pages that `load` gives one at a time, each
// when a worker is ready to compress it, and that are let go of once
// written: at most `options.threads` pages are in memory at once. The text
// layer comes with the loaded record. The bytes are those of the records
// given all at once. Gives nothing when `load` stopped the build, or gave
// a record that is not usable.
std::optional<std::vector<std::uint8_t>> build_document(std::size_t page_count,
                                                        const PageLoader& load,
                                                        const BuildOptions& options = {});

// The same, with each loaded page's text layer filled in by `prepare` while
// the page is compressed, as for records given whole. Gives nothing when
// `load` or `prepare` stopped the build.
std::optional<std::vector<std::uint8_t>> build_document(std::size_t page_count,
                                                        const PageLoader& load,
                                                        const PagePreparer& prepare,
                                                        const BuildOptions& options = {});

// The same, with the text layers filled in a batch of pages at a time
// (batch_compression.h): still at most `options.threads` pictures in memory
// at once, and the bytes do not depend on the thread count as long as
// `prepare` gives each page the same text layer.
std::optional<std::vector<std::uint8_t>> build_document(std::size_t page_count,
                                                        const PageLoader& load,
                                                        const BatchPreparer& prepare,
                                                        const BuildOptions& options = {});

}  // namespace pdf
