#include <spng.h>

#include <algorithm>
#include <memory>

#include "decoders.h"

namespace imaging::detail {
namespace {

struct ContextDeleter {
  void operator()(spng_ctx* ctx) const { spng_ctx_free(ctx); }
};
using Context = std::unique_ptr<spng_ctx, ContextDeleter>;

constexpr std::size_t kSignatureSize = 8;

// Deflate turns one byte into at most 1032 (a 258-byte match coded in two
// bits); the slack covers the stream's header and first literals.
constexpr std::uint64_t kMaxInflateRatio = 1032;
constexpr std::uint64_t kInflateSlack = 4096;

std::uint32_t read_be32(const std::uint8_t* p) {
  return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}

struct ChunkSummary {
  std::uint64_t image_data = 0;  // bytes of IDAT present
  bool complete = false;         // the end chunk is there, checksum included
};

// Walks the chunks as far as the file goes. spng stops reading at the end of
// the image data, so a file cut after it would otherwise pass as whole.
ChunkSummary summarize_chunks(std::span<const std::uint8_t> bytes) {
  ChunkSummary summary;
  std::size_t pos = kSignatureSize;
  while (pos + 8 <= bytes.size()) {
    const std::uint64_t length = read_be32(&bytes[pos]);
    const std::uint64_t available = bytes.size() - pos - 8;
    const auto type = bytes.subspan(pos + 4, 4);
    if (std::equal(type.begin(), type.end(), "IDAT"))
      summary.image_data += std::min(length, available);
    if (length + 4 > available) break;
    if (std::equal(type.begin(), type.end(), "IEND")) {
      summary.complete = true;
      break;
    }
    pos += static_cast<std::size_t>(length) + 12;
  }
  return summary;
}

// A forged header can announce a picture that the few bytes behind it could
// never fill; refusing it here keeps a tiny file from reserving the full
// picture before decoding fails.
bool data_can_fill(const ChunkSummary& chunks, const spng_ihdr& ihdr) {
  static constexpr std::uint8_t kChannels[7] = {1, 0, 3, 1, 2, 0, 4};
  const std::uint64_t channels = ihdr.color_type < 7 ? kChannels[ihdr.color_type] : 0;
  const std::uint64_t bits = std::uint64_t{ihdr.width} * ihdr.height * channels * ihdr.bit_depth;
  return bits / 8 <= chunks.image_data * kMaxInflateRatio + kInflateSlack;
}

bool has_transparency(spng_ctx* ctx, const spng_ihdr& ihdr) {
  spng_trns trns{};
  return (ihdr.color_type & 4) != 0 || spng_get_trns(ctx, &trns) == 0;
}

DecodeError corrupt() { return decode_error(DecodeError::Kind::kCorrupt); }

// A decoder for the picture whose header passed every check before
// anything that grows with the picture is allocated.
struct Opened {
  Context ctx;
  spng_ihdr ihdr{};
  std::size_t rgba_size = 0;
};

std::expected<Opened, DecodeError> open(std::span<const std::uint8_t> bytes) {
  Opened png{Context(spng_ctx_new(0))};
  if (!png.ctx || spng_set_png_buffer(png.ctx.get(), bytes.data(), bytes.size()) != 0)
    return std::unexpected(corrupt());
  if (spng_get_ihdr(png.ctx.get(), &png.ihdr) != 0) return std::unexpected(corrupt());
  const auto size = checked_rgba_size(png.ihdr.width, png.ihdr.height);
  if (!size) return std::unexpected(size.error());
  png.rgba_size = *size;
  const ChunkSummary chunks = summarize_chunks(bytes);
  if (!chunks.complete || !data_can_fill(chunks, png.ihdr)) return std::unexpected(corrupt());
  return png;
}

}  // namespace

bool is_plain_gray_png(std::span<const std::uint8_t> bytes) {
  // The header chunk comes first: its bit depth and colour type follow its
  // length, its type and the width and height.
  constexpr std::size_t kHeader = kSignatureSize;
  if (bytes.size() < kHeader + 18 || !std::equal(&bytes[kHeader + 4], &bytes[kHeader + 8], "IHDR"))
    return false;
  const std::uint8_t bit_depth = bytes[kHeader + 16];
  const std::uint8_t colour_type = bytes[kHeader + 17];
  if (bit_depth != 8 || colour_type != 0) return false;
  // A grey level marked transparent would be composited onto white; that
  // mark comes before the image data.
  for (std::size_t pos = kSignatureSize; pos + 8 <= bytes.size();) {
    const auto type = bytes.subspan(pos + 4, 4);
    if (std::equal(type.begin(), type.end(), "tRNS")) return false;
    if (std::equal(type.begin(), type.end(), "IDAT")) return true;
    pos += std::size_t{read_be32(&bytes[pos])} + 12;
  }
  return true;
}

std::expected<GrayImage, DecodeError> decode_png_gray(std::span<const std::uint8_t> bytes) {
  auto png = open(bytes);
  if (!png) return std::unexpected(png.error());
  const std::size_t size = png->rgba_size / 4;
  GrayImage image{png->ihdr.width, png->ihdr.height, std::vector<std::uint8_t>(size)};
  // The chunks after the image data are checked as well.
  if (spng_decode_image(png->ctx.get(), image.pixels.data(), size, SPNG_FMT_G8, 0) != 0 ||
      spng_decode_chunks(png->ctx.get()) != 0)
    return std::unexpected(corrupt());
  return image;
}

std::expected<RgbaImage, DecodeError> decode_png(std::span<const std::uint8_t> bytes) {
  auto png = open(bytes);
  if (!png) return std::unexpected(png.error());
  spng_ctx* ctx = png->ctx.get();
  RgbaImage image{png->ihdr.width, png->ihdr.height, std::vector<std::uint8_t>(png->rgba_size)};
  if (spng_decode_image(ctx, image.pixels.data(), png->rgba_size, SPNG_FMT_RGBA8,
                        SPNG_DECODE_TRNS) != 0)
    return std::unexpected(corrupt());
  // Checks the chunks after the image data as well.
  if (spng_decode_chunks(ctx) != 0) return std::unexpected(corrupt());
  if (has_transparency(ctx, png->ihdr)) flatten_onto_white(image);
  return image;
}

}  // namespace imaging::detail
