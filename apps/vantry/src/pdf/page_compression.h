#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>

#include "pdf/image_encoding.h"
#include "pdf/page_record.h"

namespace pdf {

// Receives records[index] as prepared and its encoded image; the bytes are
// only valid during the call.
using PageSink =
    std::function<void(std::size_t index, const PageRecord& page, const EncodedImage& image)>;

// Fills in the text layer of a copy of records[index] (its words, text angle
// or text) on the worker thread about to compress it; changes to the pixels
// or the size are not kept. Returning false stops the work.
using PagePreparer = std::function<bool(std::size_t index, PageRecord& page)>;

// Compresses the pixels of every usable record in the encoding its form and
// `quality` call for (see choose_encoding) and hands each image to `sink`
// in input order. Pages are compressed on up to
// `threads` threads, the calling thread included, one page per thread at a
// time. The sink runs on whichever thread compressed the page, but never on
// two at once and always in order, so it may append to a file without
// locking. The bytes do not depend on the thread count. An exception from
// a compressor, the preparer or the sink stops the work and is rethrown
// here. Returns false when the preparer stopped the work.
bool compress_pages(std::span<const PageRecord> records, unsigned threads, Quality quality,
                    const PageSink& sink, const PagePreparer& prepare = {});

}  // namespace pdf
