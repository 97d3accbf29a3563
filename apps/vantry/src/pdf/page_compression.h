#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>

#include "pdf/image_encoding.h"
#include "pdf/page_order.h"
#include "pdf/page_record.h"

namespace pdf {

// Fills in the text layer of a copy of records[index] (its words, text angle
// or text) on a thread of its own while the page is compressed, so that slow
// work such as text recognition overlaps the compression; changes to the
// pixels or the size are not kept. Returning false stops the work.
using PagePreparer = std::function<bool(std::size_t index, PageRecord& page)>;

// Gives the whole record of page `index`, pixels included, when a worker is
// ready to compress it, so that only the pages being worked on are in
// memory. Returning nothing, or a record that is not usable, stops the
// work.
using PageLoader = std::function<std::optional<PageRecord>(std::size_t index)>;

// Compresses the pixels of every usable record in the encoding its form and
// `quality` call for (see choose_encoding) and hands each image to `sink`
// in input order. Pages are compressed on up to
// `threads` threads, the calling thread included, one page per thread at a
// time; a page finished before its turn waits as its compressed bytes
// (page_order.h) while its thread goes on to the next. The sink runs on a
// worker thread, but never on two at once and always in order, so it may
// append to a file without locking. The bytes do not depend on the thread
// count. An exception from a compressor, the preparer or the sink stops the
// work and is rethrown here. Returns false when the preparer stopped the
// work.
bool compress_pages(std::span<const PageRecord> records, unsigned threads, Quality quality,
                    const PageSink& sink, const PagePreparer& prepare = {});

// The same for `count` pages that `load` gives one at a time, in input
// order, on the worker that compresses each; a worker lets go of its page's
// pixels once it is compressed and prepared, so at most `threads` pictures
// are held at once. Returns false when the loader or the preparer stopped
// the work.
bool compress_loaded_pages(std::size_t count, unsigned threads, Quality quality,
                           const PageSink& sink, const PageLoader& load,
                           const PagePreparer& prepare = {});

}  // namespace pdf
