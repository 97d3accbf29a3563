#pragma once

#include <cstdint>
#include <vector>

#include "pdf/image_rows.h"
#include "pdf/page_record.h"
#include "pdf/paper_white.h"

namespace pdf {

// Writes the pixels of a usable record as a baseline JPEG (JFIF) of one
// grey channel for kGray or kBilevel, else YCbCr colour, at `quality`
// (1-100), every sample through `curve` when one is given. `out` is
// replaced. Throws std::bad_alloc when the encoder cannot get its memory.
void encode_jpeg(const PageRecord& record, ImageKind kind, int quality, const ToneCurve* curve,
                 std::vector<std::uint8_t>& out);

}  // namespace pdf
