#pragma once

#include <cstdint>

#include "pdf/page_record.h"
#include "pdf/paper_white.h"
#include "pdf/text_mask.h"

namespace pdf {

// Each side of the background is this many times shorter than the page's.
inline constexpr std::uint32_t kBackgroundScale = 3;

// Returns what lies behind the text of a usable record: a record a third
// of its size each way (rounded up), RGB when `colour` and else grey (the
// first channel of each pixel), each pixel the mean, through `curve`, of its block's pixels
// outside `mask`, or white where the whole block is text. The text's own pixels are left out so
// that the glyphs do not bleed into the background as grey smudges under the sharp mask.
PageRecord mask_background(const PageRecord& record, const ToneCurve& curve, const TextMask& mask,
                           bool colour = false);

}  // namespace pdf
