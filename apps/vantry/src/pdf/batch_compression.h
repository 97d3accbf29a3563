#pragma once

#include <cstddef>
#include <functional>
#include <span>

#include "pdf/image_encoding.h"
#include "pdf/page_compression.h"
#include "pdf/page_order.h"
#include "pdf/page_record.h"

namespace pdf {

// Fills in the text layers of several pages at once, for work that costs
// less done for a batch of pages than page by page, such as starting a text
// recognition engine.
struct BatchPreparer {
  // How many consecutive pages make a batch; 0 is taken as 1.
  std::size_t batch_size = 1;
  // Called for each page of a batch on a thread of its own while the page
  // is compressed; keeps what it needs of the pixels itself, since they are
  // let go of afterwards. Calls for different pages may run at once.
  // Returning false stops the work.
  std::function<bool(std::size_t index, const PageRecord& page)> look;
  // Called once each page of a batch was looked at and compressed, with the
  // batch's page indices and records (pixels let go of) in input order;
  // fills in the records' text layers. Calls for different batches may run
  // at once. Returning false stops the work.
  std::function<bool(std::span<const std::size_t> indices, std::span<PageRecord> pages)> finish;
};

// Compresses `count` pages that `load` gives one at a time, as
// compress_loaded_pages does, handing out batches of consecutive pages
// instead of single pages: a worker loads each page of its batch in turn,
// compresses it while `prepare.look` sees it, lets go of its pixels and
// keeps its compressed bytes, then has `prepare.finish` fill in the batch's
// text layers and hands the pages to `sink` in input order. So a worker holds
// one picture at a time, and the bytes do not depend on the thread count as
// long as `finish` gives each page the same text layer. Returns false when
// the loader or the preparer stopped the work.
bool compress_loaded_batches(std::size_t count, unsigned threads, Quality quality,
                             const PageSink& sink, const PageLoader& load,
                             const BatchPreparer& prepare);

}  // namespace pdf
