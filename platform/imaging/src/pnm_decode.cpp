#include <leptonica/allheaders.h>

#include <memory>
#include <mutex>

#include "decoders.h"

namespace imaging::detail {
namespace {

struct PixDeleter {
  void operator()(PIX* pix) const { pixDestroy(&pix); }
};
using Pix = std::unique_ptr<PIX, PixDeleter>;

// The library prints its own errors to standard error by default; ours are
// returned as values instead.
void silence_library() {
  static std::once_flag once;
  std::call_once(once, [] { setMsgSeverity(L_SEVERITY_NONE); });
}

DecodeError corrupt() { return DecodeError{DecodeError::Kind::kCorrupt, "PNM: damaged picture"}; }

RgbaImage to_rgba(PIX* pix32, bool has_alpha) {
  const auto width = static_cast<std::uint32_t>(pixGetWidth(pix32));
  const auto height = static_cast<std::uint32_t>(pixGetHeight(pix32));
  const std::size_t wpl = static_cast<std::size_t>(pixGetWpl(pix32));
  const l_uint32* data = pixGetData(pix32);
  RgbaImage image{width, height, std::vector<std::uint8_t>(std::size_t{width} * height * 4)};
  std::uint8_t* out = image.pixels.data();
  for (std::size_t y = 0; y < height; ++y) {
    const l_uint32* row = data + y * wpl;
    for (std::size_t x = 0; x < width; ++x) {
      const l_uint32 px = row[x];
      *out++ = static_cast<std::uint8_t>(px >> L_RED_SHIFT);
      *out++ = static_cast<std::uint8_t>(px >> L_GREEN_SHIFT);
      *out++ = static_cast<std::uint8_t>(px >> L_BLUE_SHIFT);
      *out++ = has_alpha ? static_cast<std::uint8_t>(px >> L_ALPHA_SHIFT) : 0xff;
    }
  }
  return image;
}

}  // namespace

std::expected<RgbaImage, DecodeError> decode_pnm(std::span<const std::uint8_t> bytes) {
  silence_library();
  l_int32 w = 0, h = 0, depth = 0, type = 0, bps = 0, spp = 0;
  if (readHeaderMemPnm(bytes.data(), bytes.size(), &w, &h, &depth, &type, &bps, &spp) != 0)
    return std::unexpected(corrupt());
  if (w <= 0 || h <= 0 || exceeds_limit(static_cast<std::uint64_t>(w), static_cast<std::uint64_t>(h)))
    return std::unexpected(DecodeError{DecodeError::Kind::kTooLarge, "PNM: picture too large"});
  Pix pix(pixReadMemPnm(bytes.data(), bytes.size()));
  if (!pix) return std::unexpected(corrupt());
  const bool has_alpha = pixGetSpp(pix.get()) == 4;
  Pix pix32(pixConvertTo32(pix.get()));
  if (!pix32) return std::unexpected(corrupt());
  return to_rgba(pix32.get(), has_alpha);
}

}  // namespace imaging::detail
