#pragma once

#include <cstdint>

#include "pdf/page_record.h"

namespace pdf {

// Maps a word found in a straightened copy of an image back onto the image.
// The copy has the image's size and was made by turning the image by
// `degrees` about its centre: the copy's pixel (x, y) shows the image's
// point (cx + dx cos a + dy sin a, cy + dy cos a - dx sin a), with
// dx = x - cx, dy = y - cy and (cx, cy) = ((width - 1) / 2, (height - 1) / 2)
// in pixel indices. The box keeps its size and its centre moves to the
// point it shows; turned by `degrees` (the record's text angle) it covers
// the word on the image.
PageWord straightened_to_page(PageWord word, double degrees, std::uint32_t width,
                              std::uint32_t height);

}  // namespace pdf
