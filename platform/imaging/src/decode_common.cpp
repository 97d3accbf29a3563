#include <string>

#include "decoders.h"

namespace imaging::detail {
namespace {

// The reasons are ours and short: the user can act on "damaged" or "too
// large", not on a library's internal message.
const char* reason(DecodeError::Kind kind) {
  switch (kind) {
    case DecodeError::Kind::kUnknownFormat:
      return "unknown format";
    case DecodeError::Kind::kTooLarge:
      return "the picture is too large";
    case DecodeError::Kind::kCorrupt:
      break;
  }
  return "the file is damaged";
}

}  // namespace

DecodeError decode_error(DecodeError::Kind kind) {
  return DecodeError{kind, std::string("not a picture Vantry can read: ") + reason(kind)};
}

std::expected<std::size_t, DecodeError> checked_rgba_size(std::uint64_t width,
                                                          std::uint64_t height) {
  if (width == 0 || height == 0) return std::unexpected(decode_error(DecodeError::Kind::kCorrupt));
  // Each side is checked first so that the product below cannot overflow.
  if (width > kMaxDecodeSide || height > kMaxDecodeSide || width * height > kMaxDecodePixels)
    return std::unexpected(decode_error(DecodeError::Kind::kTooLarge));
  return static_cast<std::size_t>(width * height * 4);
}

void flatten_onto_white(RgbaImage& image) {
  std::uint8_t* px = image.pixels.data();
  const std::uint8_t* const end = px + image.pixels.size();
  for (; px != end; px += 4) {
    const unsigned alpha = px[3];
    if (alpha == 255) continue;
    const unsigned white = 255 * (255 - alpha);
    for (int c = 0; c < 3; ++c)
      px[c] = static_cast<std::uint8_t>((px[c] * alpha + white + 127) / 255);
    px[3] = 255;
  }
}

}  // namespace imaging::detail
