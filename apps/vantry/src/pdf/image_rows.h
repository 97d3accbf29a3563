#pragma once

#include <cstdint>
#include <span>

#include "pdf/page_record.h"
#include "pdf/scratch_buffer.h"

namespace pdf {

// The smallest lossless form of a page's pixels: colour, one gray channel
// when every pixel has red = green = blue, or one bit a pixel when every
// pixel is pure black or pure white.
enum class ImageKind : std::uint8_t { kRgb, kGray, kBilevel };

// Returns the smallest form that holds every pixel of a usable record.
ImageKind classify_pixels(const PageRecord& record);

// 3 for colour, 1 otherwise.
unsigned colour_count(ImageKind kind);

// 8, or 1 for bilevel.
unsigned bits_per_component(ImageKind kind);

// Writes a usable record's pixels in the given form as PNG-predicted rows:
// each row is one filter-type byte and the packed samples filtered by it
// (bilevel rows are padded to whole bytes, 1 for white). The filter of a row
// is the one of None, Sub, Up and Paeth whose bytes, read as signed, add up
// to the least magnitude: it is what compresses best for scanned pages.
// The result lives in `out`.
std::span<const std::uint8_t> predicted_rows(const PageRecord& record, ImageKind kind,
                                             ScratchBuffer& out);

}  // namespace pdf
