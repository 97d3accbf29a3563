/*
 * Chooses a decoder by the container the leading bytes announce and hands it the whole buffer.
 * Bytes that match no known container become a kUnknownFormat error carrying the shared user
 * message. decode_if_gray takes its grey-only path only for PNGs whose header marks them plain
 * grey, and leaves every other picture to decode.
 */
#include "imaging/decode.h"

#include <algorithm>
#include <array>

#include "decoders.h"

namespace imaging {
namespace {

constexpr std::array<std::uint8_t, 8> kPngSignature = {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a};

bool starts_with(std::span<const std::uint8_t> bytes, std::span<const std::uint8_t> prefix) {
  return bytes.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), bytes.begin());
}

// "P1" to "P7" followed by white space; the digit alone would also match
// ordinary text files that happen to start with a capital P.
bool is_pnm(std::span<const std::uint8_t> bytes) {
  // The length check comes first, so bytes[1] and bytes[2] are read only when present; "P6\n"
  // passes, while "P8 " and "P6x" do not.
  if (bytes.size() < 3 || bytes[0] != 'P' || bytes[1] < '1' || bytes[1] > '7') return false;
  const std::uint8_t c = bytes[2];
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

}  // namespace

ImageFormat detect_format(std::span<const std::uint8_t> bytes) {
  if (starts_with(bytes, kPngSignature)) return ImageFormat::kPng;
  // A JPEG opens with the start-of-image marker FF D8, followed by the FF that begins the next
  // marker.
  if (bytes.size() >= 3 && bytes[0] == 0xff && bytes[1] == 0xd8 && bytes[2] == 0xff)
    return ImageFormat::kJpeg;
  if (is_pnm(bytes)) return ImageFormat::kPnm;
  return ImageFormat::kUnknown;
}

std::expected<RgbaImage, DecodeError> decode(std::span<const std::uint8_t> bytes) {
  switch (detect_format(bytes)) {
    case ImageFormat::kPng:
      return detail::decode_png(bytes);
    case ImageFormat::kJpeg:
      return detail::decode_jpeg(bytes);
    case ImageFormat::kPnm:
      return detail::decode_pnm(bytes);
    case ImageFormat::kUnknown:
      break;
  }
  return std::unexpected(detail::decode_error(DecodeError::Kind::kUnknownFormat));
}

std::optional<std::expected<GrayImage, DecodeError>> decode_if_gray(
    std::span<const std::uint8_t> bytes) {
  // A nullopt tells the caller to use decode(); a contained error means the bytes were a plain
  // grey PNG that failed to decode.
  if (detect_format(bytes) == ImageFormat::kPng && detail::is_plain_gray_png(bytes))
    return detail::decode_png_gray(bytes);
  return std::nullopt;
}

}  // namespace imaging
