#pragma once

#include <cstdint>
#include <vector>

#include "pdf/page_record.h"

namespace pdf {

// Writes the pixels of a usable record whose every pixel is pure black or
// pure white as one CCITT Group 4 (T.6) stream, the form PDF's
// CCITTFaxDecode reads with K -1 and BlackIs1 false. `out` is replaced.
// Throws std::bad_alloc when the encoder cannot get its memory.
void encode_ccitt_g4(const PageRecord& record, std::vector<std::uint8_t>& out);

}  // namespace pdf
