#pragma once

#include <cstdint>
#include <vector>

#include "pdf/content_stream.h"
#include "pdf/image_rows.h"
#include "pdf/page_record.h"
#include "pdf/paper_white.h"

namespace pdf {

// A grey or colour text page as two pictures drawn one over the other:
// the background at a third of the resolution as JPEG, and over it the
// text as a full-resolution stencil (CCITT Group 4) filled with the ink's
// level or colour. JPEG spends most of a text page's bytes on the sharp
// edges of the glyphs; the stencil keeps them sharp for a fraction of that.
struct MixedRaster {
  std::vector<std::uint8_t> background;  // JPEG, grey or RGB as the page
  std::uint32_t background_width = 0;
  std::uint32_t background_height = 0;
  std::vector<std::uint8_t> mask;  // CCITT G4, 0 (black) where the text is
  StencilInk ink;                  // what the text is filled with
};

// Splits a usable record of `kind` (kGray or kRgb) whose paper `curve`
// whitens into `out`, the background at JPEG `quality`. Returns false,
// with `out` unspecified, when the page has no text to cut out or is more
// picture than text; it is then better kept as one picture.
bool encode_mixed_raster(const PageRecord& record, ImageKind kind, const ToneCurve& curve,
                         int quality, MixedRaster& out);

}  // namespace pdf
