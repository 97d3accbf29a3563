#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <span>
#include <string>

#include "imaging/image.h"

namespace imaging {

// Which container the leading bytes announce.
enum class ImageFormat { kUnknown, kPng, kJpeg, kPnm };

// Decoding refuses a picture whose declared size exceeds these limits before
// allocating anything for it. A 600 dpi A4 scan is 4960 x 7016 (35 million
// pixels) and a 1200 dpi A4 scan 9920 x 14032 (139 million); 200 million
// pixels is 800 MB as RGBA, which a desktop can still hold once.
inline constexpr std::uint32_t kMaxDecodeSide = 20'000;
inline constexpr std::uint64_t kMaxDecodePixels = 200'000'000;

// Why a picture could not be turned into pixels.
struct DecodeError {
  enum class Kind {
    kUnknownFormat,  // the bytes are none of PNG, JPEG or PNM
    kCorrupt,        // the format was recognised but the data is damaged or cut short
    kTooLarge,       // the declared size exceeds kMaxDecodeSide or kMaxDecodePixels
  };
  Kind kind = Kind::kCorrupt;
  // Words for the user, fixed by the kind: "not a picture Vantry can read: "
  // and a short reason. Never a library's own text.
  std::string message;
};

// Looks only at the first bytes; never fails.
ImageFormat detect_format(std::span<const std::uint8_t> bytes);

// Decodes PNG, JPEG (grey, colour, CMYK, YCCK) or PNM (P1-P7) into 8-bit
// RGBA. Palette, grey, 16-bit and alpha variants are all normalised; a
// picture with transparency is composited onto white, so every result is
// opaque. A stream that ends early is an error, never a partial picture.
std::expected<RgbaImage, DecodeError> decode(std::span<const std::uint8_t> bytes);

// Decodes a picture stored as 8-bit grey without transparency (a PNG of that
// kind) straight to grey: the levels decode() gives as red = green = blue,
// with the same checks and errors, without an RGBA picture four times its
// size on the way. Gives nothing for any other picture, which decode() reads.
std::optional<std::expected<GrayImage, DecodeError>> decode_if_gray(
    std::span<const std::uint8_t> bytes);

}  // namespace imaging
