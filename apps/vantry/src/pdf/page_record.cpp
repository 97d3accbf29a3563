#include "pdf/page_record.h"

namespace pdf {

std::size_t bytes_per_pixel(PixelLayout layout) {
  switch (layout) {
    case PixelLayout::kRgba:
      return 4;
    case PixelLayout::kGray:
      return 1;
    case PixelLayout::kRgb:
      break;
  }
  return 3;
}

bool is_usable(const PageRecord& record) {
  if (record.width == 0 || record.height == 0 || !record.pixels) {
    return false;
  }
  // A product that does not fit counts as a mismatch: no buffer can hold it.
  std::size_t pixel_count = 0;
  std::size_t byte_count = 0;
  if (__builtin_mul_overflow(std::size_t{record.width}, std::size_t{record.height}, &pixel_count) ||
      __builtin_mul_overflow(pixel_count, bytes_per_pixel(record.layout), &byte_count)) {
    return false;
  }
  return record.pixels->size() == byte_count;
}

bool is_shown_sideways(const PageRecord& record) { return record.quarter_turns % 2 != 0; }

}  // namespace pdf
