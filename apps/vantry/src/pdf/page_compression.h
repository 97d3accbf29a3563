#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>

#include "pdf/image_rows.h"
#include "pdf/page_record.h"

namespace pdf {

// One page image ready for the file: its form and the zlib stream of its
// PNG-predicted rows (see predicted_rows).
struct EncodedImage {
  ImageKind kind = ImageKind::kRgb;
  std::span<const std::uint8_t> zlib;
};

// Receives the encoded image of records[index]; the bytes are only valid
// during the call.
using PageSink = std::function<void(std::size_t index, const EncodedImage& image)>;

// Compresses the pixels of every usable record in their smallest lossless
// form and hands each stream to `sink` in input order. Pages are compressed on up to
// `threads` threads, the calling thread included, one page per thread at a
// time. The sink runs on whichever thread compressed the page, but never on
// two at once and always in order, so it may append to a file without
// locking. The bytes do not depend on the thread count. An exception from
// a compressor or the sink stops the work and is rethrown here.
void compress_pages(std::span<const PageRecord> records, unsigned threads, const PageSink& sink);

}  // namespace pdf
