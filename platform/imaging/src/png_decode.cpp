#include <spng.h>

#include <memory>
#include <string>

#include "decoders.h"

namespace imaging::detail {
namespace {

struct ContextDeleter {
  void operator()(spng_ctx* ctx) const { spng_ctx_free(ctx); }
};
using Context = std::unique_ptr<spng_ctx, ContextDeleter>;

DecodeError corrupt(int code) {
  return DecodeError{DecodeError::Kind::kCorrupt, std::string("PNG: ") + spng_strerror(code)};
}

}  // namespace

std::expected<RgbaImage, DecodeError> decode_png(std::span<const std::uint8_t> bytes) {
  Context ctx(spng_ctx_new(0));
  if (!ctx) return std::unexpected(DecodeError{DecodeError::Kind::kCorrupt, "PNG: out of memory"});
  if (int rc = spng_set_png_buffer(ctx.get(), bytes.data(), bytes.size()); rc != 0)
    return std::unexpected(corrupt(rc));
  spng_ihdr ihdr{};
  if (int rc = spng_get_ihdr(ctx.get(), &ihdr); rc != 0) return std::unexpected(corrupt(rc));
  if (exceeds_limit(ihdr.width, ihdr.height))
    return std::unexpected(DecodeError{DecodeError::Kind::kTooLarge, "PNG: picture too large"});
  std::size_t size = 0;
  if (int rc = spng_decoded_image_size(ctx.get(), SPNG_FMT_RGBA8, &size); rc != 0)
    return std::unexpected(corrupt(rc));
  RgbaImage image{ihdr.width, ihdr.height, std::vector<std::uint8_t>(size)};
  if (int rc = spng_decode_image(ctx.get(), image.pixels.data(), size, SPNG_FMT_RGBA8,
                                 SPNG_DECODE_TRNS);
      rc != 0) {
    return std::unexpected(corrupt(rc));
  }
  return image;
}

}  // namespace imaging::detail
