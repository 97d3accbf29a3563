#pragma once

#include <cstdint>
#include <expected>
#include <string>
#include <vector>

#include "imaging/image.h"
#include "imaging/view.h"

namespace imaging {

// Why a picture could not be written as PNG.
struct EncodeError {
  enum class Kind {
    kInvalidImage,  // zero size, or pixel buffer does not match width x height
    kCompressor,    // the deflate stage failed
  };
  Kind kind = Kind::kInvalidImage;
  std::string message;
};

// Fast PNG writers: favour speed over size (one compression level, one
// filter), for handing pictures to other programs and embedding them.
std::expected<std::vector<std::uint8_t>, EncodeError> encode_png(const RgbaImage& image);
std::expected<std::vector<std::uint8_t>, EncodeError> encode_png(const RgbImage& image);
std::expected<std::vector<std::uint8_t>, EncodeError> encode_png(const GrayImage& image);
// Writes a picture held elsewhere as it is, in its own format.
std::expected<std::vector<std::uint8_t>, EncodeError> encode_png(const ImageView& image);

}  // namespace imaging
