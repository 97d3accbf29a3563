#pragma once

#include <cstdint>
#include <expected>
#include <span>
#include <string>

#include "imaging/image.h"

namespace imaging {

// Which container the leading bytes announce.
enum class ImageFormat { kUnknown, kPng, kJpeg, kPnm };

// Why a picture could not be turned into pixels.
struct DecodeError {
  enum class Kind {
    kUnknownFormat,  // the bytes are none of PNG, JPEG or PNM
    kCorrupt,        // the format was recognised but the data is damaged
    kTooLarge,       // the dimensions exceed what we are willing to allocate
  };
  Kind kind = Kind::kCorrupt;
  std::string message;
};

// Looks only at the first bytes; never fails.
ImageFormat detect_format(std::span<const std::uint8_t> bytes);

// Decodes PNG, JPEG or binary PNM (P4/P5/P6) into 8-bit RGBA. Palette,
// gray, 16-bit and alpha variants are all normalised; JPEG and PNM come out
// opaque.
std::expected<RgbaImage, DecodeError> decode(std::span<const std::uint8_t> bytes);

}  // namespace imaging
