#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "pdf/page_record.h"

namespace pdf {

// Compresses the pixels of every usable record as an RGB zlib stream; entry
// i belongs to records[i] and is empty for an unusable record. Pages are
// shared out over at most `threads` threads, the calling thread included,
// one page at a time; the bytes do not depend on the thread count.
std::vector<std::vector<std::uint8_t>> compress_page_images(std::span<const PageRecord> records,
                                                            unsigned threads);

}  // namespace pdf
