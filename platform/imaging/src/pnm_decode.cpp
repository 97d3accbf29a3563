/*
 * Decodes a netpbm file of any kind from P1 to P7 into an RGBA image. The header is read first,
 * and its size is checked against the decoding limits and against the bytes that follow it. Only
 * then is the picture allocated and filled by one of three raster readers. Bitmaps become black
 * and white, other samples are scaled from maxval to 8 bits through a lookup table, and grey is
 * copied into all three colour channels. Pictures with an alpha channel are flattened onto white.
 */
#include <vector>

#include "decoders.h"
#include "pnm_header.h"

namespace imaging::detail {
namespace {

// Maps every valid sample to 8 bits; samples above maxval are damage.
class SampleScale {
 public:
  explicit SampleScale(std::uint32_t maxval) : table_(std::size_t{maxval} + 1) {
    for (std::uint32_t v = 0; v <= maxval; ++v)
      table_[v] = static_cast<std::uint8_t>((v * 255 + maxval / 2) / maxval);
  }
  bool map(std::uint64_t sample, std::uint8_t& out) const {
    // The table has maxval + 1 entries, so any index at or past its size lies above maxval and is
    // refused.
    if (sample >= table_.size()) return false;
    out = table_[sample];
    return true;
  }

 private:
  std::vector<std::uint8_t> table_;
};

void put_pixel(std::uint8_t* out, const std::uint8_t* s, std::uint32_t channels) {
  const bool colour = channels >= 3;
  out[0] = s[0];
  out[1] = colour ? s[1] : s[0];
  out[2] = colour ? s[2] : s[0];
  // Two channels are grey and alpha and four are RGBA; one and three carry no alpha, so those
  // pixels get an opaque 255.
  out[3] = channels == 2 ? s[1] : channels == 4 ? s[3] : 255;
}

// The fewest raster bytes the header's picture can take, so that a short
// file is refused before the picture is allocated.
std::uint64_t minimum_raster(const PnmHeader& h) {
  // Bitmap rows are padded to whole bytes, so width 10 takes 2 bytes a row.
  if (h.kind == '4') return (h.width + 7) / 8 * h.height;
  const std::uint64_t samples = h.width * h.height * h.channels;
  const bool plain = h.kind <= '3';
  // Plain samples are counted as one byte each, the least a decimal digit takes; binary samples
  // take two bytes once maxval exceeds 255.
  return plain || h.maxval <= 255 ? samples : samples * 2;
}

// P4: rows of bits, most significant first, padded to a byte; 1 is black.
bool read_packed_bitmap(std::span<const std::uint8_t> raster, RgbaImage& image) {
  const std::size_t row_bytes = (std::size_t{image.width} + 7) / 8;
  std::uint8_t* out = image.pixels.data();
  for (std::size_t y = 0; y < image.height; ++y) {
    const std::uint8_t* row = raster.data() + y * row_bytes;
    for (std::size_t x = 0; x < image.width; ++x, out += 4) {
      const std::uint8_t v = (row[x / 8] >> (7 - x % 8)) & 1 ? 0 : 255;
      out[0] = out[1] = out[2] = v;
      out[3] = 255;
    }
  }
  return true;
}

// P5, P6 and P7: one or two bytes (big-endian) a sample.
bool read_binary(std::span<const std::uint8_t> raster, const PnmHeader& h, RgbaImage& image) {
  const SampleScale scale(h.maxval);
  const bool wide = h.maxval > 255;
  const std::uint8_t* in = raster.data();
  std::uint8_t* out = image.pixels.data();
  std::uint8_t s[4];
  // The raster length was checked against minimum_raster, which counts exactly the bytes this loop
  // reads, so the input pointer stays inside the raster.
  for (std::uint8_t* const end = out + image.pixels.size(); out != end; out += 4) {
    for (std::uint32_t c = 0; c < h.channels; ++c) {
      const unsigned v = wide ? unsigned{in[0]} << 8 | in[1] : in[0];
      in += wide ? 2 : 1;
      if (!scale.map(v, s[c])) return false;
    }
    put_pixel(out, s, h.channels);
  }
  return true;
}

// P1, P2 and P3: decimal samples; a bitmap's digits need no separator.
bool read_plain(std::span<const std::uint8_t> bytes, const PnmHeader& h, RgbaImage& image) {
  const SampleScale scale(h.maxval);
  // The cursor runs over the whole file from the raster offset, so a cut-short plain raster shows
  // up as a failed token.
  PnmTokens tokens(bytes, h.raster);
  std::uint8_t* out = image.pixels.data();
  std::uint8_t s[4]{};
  for (std::uint8_t* const end = out + image.pixels.size(); out != end; out += 4) {
    for (std::uint32_t c = 0; c < h.channels; ++c) {
      std::uint64_t v = 0;
      if (h.kind == '1') {
        std::uint8_t bit = 0;
        if (!tokens.bit(bit)) return false;
        v = bit ? 0 : 1;  // 1 is black
      } else if (!tokens.number(v)) {
        return false;
      }
      if (!scale.map(v, s[c])) return false;
    }
    put_pixel(out, s, h.channels);
  }
  return true;
}

}  // namespace

std::expected<RgbaImage, DecodeError> decode_pnm(std::span<const std::uint8_t> bytes) {
  const auto header = read_pnm_header(bytes);
  if (!header) return std::unexpected(header.error());
  const auto size = checked_rgba_size(header->width, header->height);
  if (!size) return std::unexpected(size.error());
  const auto raster = bytes.subspan(header->raster);
  if (raster.size() < minimum_raster(*header))
    return std::unexpected(decode_error(DecodeError::Kind::kCorrupt));
  RgbaImage image{static_cast<std::uint32_t>(header->width),
                  static_cast<std::uint32_t>(header->height), std::vector<std::uint8_t>(*size)};
  const bool ok = header->kind == '4'   ? read_packed_bitmap(raster, image)
                  : header->kind <= '3' ? read_plain(bytes, *header, image)
                                        : read_binary(raster, *header, image);
  if (!ok) return std::unexpected(decode_error(DecodeError::Kind::kCorrupt));
  if (header->channels == 2 || header->channels == 4) flatten_onto_white(image);
  return image;
}

}  // namespace imaging::detail
