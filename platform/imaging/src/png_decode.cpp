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

}  // namespace

std::expected<RgbaImage, DecodeError> decode_png(std::span<const std::uint8_t> bytes) {
  Context ctx(spng_ctx_new(0));
  if (!ctx || spng_set_png_buffer(ctx.get(), bytes.data(), bytes.size()) != 0)
    return std::unexpected(corrupt());
  spng_ihdr ihdr{};
  if (spng_get_ihdr(ctx.get(), &ihdr) != 0) return std::unexpected(corrupt());
  const auto size = checked_rgba_size(ihdr.width, ihdr.height);
  if (!size) return std::unexpected(size.error());
  const ChunkSummary chunks = summarize_chunks(bytes);
  if (!chunks.complete || !data_can_fill(chunks, ihdr)) return std::unexpected(corrupt());
  RgbaImage image{ihdr.width, ihdr.height, std::vector<std::uint8_t>(*size)};
  if (spng_decode_image(ctx.get(), image.pixels.data(), *size, SPNG_FMT_RGBA8, SPNG_DECODE_TRNS) !=
      0)
    return std::unexpected(corrupt());
  // Checks the chunks after the image data as well.
  if (spng_decode_chunks(ctx.get()) != 0) return std::unexpected(corrupt());
  if (has_transparency(ctx.get(), ihdr)) flatten_onto_white(image);
  return image;
}

}  // namespace imaging::detail
