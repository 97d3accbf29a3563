/*
 * Turns a page's pixels into PNG-predicted rows for Flate. classify_pixels picks the narrowest
 * form that loses nothing. That kind then sets each row's byte width, how pack_row narrows the
 * record's pixels, and the filter's bytes per pixel. predicted_rows packs one row at a time into a
 * reused vector and keeps the previous packed row as the reference for Up and Paeth. It writes
 * each row's type byte and filtered bytes into the scratch buffer.
 */
#include "pdf/image_rows.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace pdf {

namespace {

enum Filter : std::uint8_t { kNone = 0, kSub = 1, kUp = 2, kPaeth = 4 };

// A row 10 pixels wide takes 30 bytes as colour, 10 as gray, and (10 + 7) / 8 = 2 as bilevel.
std::size_t row_bytes(std::uint32_t width, ImageKind kind) {
  switch (kind) {
    case ImageKind::kRgb:
      return std::size_t{width} * 3;
    case ImageKind::kGray:
      return width;
    case ImageKind::kBilevel:
      return (std::size_t{width} + 7) / 8;
  }
  return 0;
}

// Packs one row of the record's pixels into the samples of `kind`.
void pack_row(const std::uint8_t* in, std::size_t stride, std::uint32_t width, ImageKind kind,
              std::uint8_t* out) {
  if (kind == ImageKind::kRgb && stride == 3) {
    std::memcpy(out, in, std::size_t{width} * 3);
  } else if (kind == ImageKind::kRgb) {
    for (std::uint32_t x = 0; x < width; ++x, in += stride, out += 3) {
      out[0] = in[0];
      out[1] = in[1];
      out[2] = in[2];
    }
  } else if (kind == ImageKind::kGray) {
    for (std::uint32_t x = 0; x < width; ++x, in += stride) out[x] = in[0];
  } else {
    // Bits are only ever set, for nonzero samples, so the row is cleared first. Each byte's first
    // pixel is its high bit.
    std::memset(out, 0, row_bytes(width, kind));
    for (std::uint32_t x = 0; x < width; ++x, in += stride) {
      if (in[0] != 0) out[x / 8] |= static_cast<std::uint8_t>(0x80u >> (x % 8));
    }
  }
}

std::uint8_t paeth(int a, int b, int c) {
  // a is the left byte, b the byte above and c the upper left; ties prefer a, then b. For a=10,
  // b=20 and c=15: p=15, the distances are 5, 5 and 0, so c wins.
  const int p = a + b - c;
  const int pa = std::abs(p - a);
  const int pb = std::abs(p - b);
  const int pc = std::abs(p - c);
  if (pa <= pb && pa <= pc) return static_cast<std::uint8_t>(a);
  return static_cast<std::uint8_t>(pb <= pc ? b : c);
}

// How far a filtered byte is from zero, read as signed.
unsigned cost(std::uint8_t v) { return v < 128 ? v : 256u - v; }

// Filters one row every way at once and keeps the cheapest.
class RowFilter {
 public:
  RowFilter(std::size_t bytes, std::size_t bpp)
      : bytes_(bytes), bpp_(bpp), sub_(bytes), up_(bytes), paeth_(bytes) {}

  void filter(const std::uint8_t* row, const std::uint8_t* above, std::uint8_t* out) {
    unsigned long none = 0, sub = 0, up = 0, pae = 0;
    for (std::size_t i = 0; i < bytes_; ++i) {
      // Bytes before the first whole pixel use 0 for the left and upper-left values. The Average
      // filter is never tried.
      const std::uint8_t a = i >= bpp_ ? row[i - bpp_] : 0;
      const std::uint8_t c = i >= bpp_ ? above[i - bpp_] : 0;
      sub_[i] = static_cast<std::uint8_t>(row[i] - a);
      up_[i] = static_cast<std::uint8_t>(row[i] - above[i]);
      paeth_[i] = static_cast<std::uint8_t>(row[i] - paeth(a, above[i], c));
      none += cost(row[i]);
      sub += cost(sub_[i]);
      up += cost(up_[i]);
      pae += cost(paeth_[i]);
    }
    const unsigned long best = std::min({none, sub, up, pae});
    // On equal cost, the earlier of None, Sub, Up and Paeth wins.
    const auto [type, bytes] = best == none  ? std::pair{kNone, row}
                               : best == sub ? std::pair{kSub, sub_.data()}
                               : best == up  ? std::pair{kUp, up_.data()}
                                             : std::pair{kPaeth, paeth_.data()};
    out[0] = type;
    std::memcpy(out + 1, bytes, bytes_);
  }

 private:
  std::size_t bytes_;
  std::size_t bpp_;
  std::vector<std::uint8_t> sub_, up_, paeth_;
};

}  // namespace

ImageKind classify_pixels(const PageRecord& record) {
  const std::size_t stride = bytes_per_pixel(record.layout);
  const std::uint8_t* p = record.pixels->data();
  const std::uint8_t* end = p + record.pixels->size();
  bool bilevel = true;
  if (stride == 1) {
    // At one byte per pixel, the scan stops at the first sample that is neither 0 nor 255.
    for (; p != end && bilevel; ++p) bilevel = *p == 0 || *p == 255;
    return bilevel ? ImageKind::kBilevel : ImageKind::kGray;
  }
  for (; p != end; p += stride) {
    // Any pixel with unequal channels ends the scan as colour; otherwise every pixel is checked
    // for pure black or pure white.
    if (p[0] != p[1] || p[1] != p[2]) return ImageKind::kRgb;
    bilevel = bilevel && (p[0] == 0 || p[0] == 255);
  }
  return bilevel ? ImageKind::kBilevel : ImageKind::kGray;
}

unsigned colour_count(ImageKind kind) { return kind == ImageKind::kRgb ? 3 : 1; }

unsigned bits_per_component(ImageKind kind) { return kind == ImageKind::kBilevel ? 1 : 8; }

std::span<const std::uint8_t> predicted_rows(const PageRecord& record, ImageKind kind,
                                             ScratchBuffer& out) {
  const std::size_t bytes = row_bytes(record.width, kind);
  const std::size_t stride = bytes_per_pixel(record.layout);
  const auto rows = out.get((bytes + 1) * record.height);
  // The first row is filtered against a row of zeros, so its Up bytes equal its None bytes.
  std::vector<std::uint8_t> above(bytes, 0), row(bytes);
  RowFilter filter(bytes, kind == ImageKind::kRgb ? 3 : 1);
  for (std::uint32_t y = 0; y < record.height; ++y) {
    pack_row(record.pixels->data() + std::size_t{y} * record.width * stride, stride, record.width,
             kind, row.data());
    filter.filter(row.data(), above.data(), rows.data() + y * (bytes + 1));
    // The packed, unfiltered row becomes the reference for the next row; the old buffer is
    // overwritten by the next pack_row.
    std::swap(row, above);
  }
  return rows;
}

}  // namespace pdf
