#pragma once

#include <cstdint>
#include <expected>
#include <span>

#include "imaging/decode.h"

// One function per container, each giving 8-bit RGBA. Internal to the
// imaging library: callers go through imaging::decode.
namespace imaging::detail {

// Beyond this a picture would need more than 1 GiB as RGBA; no scanner or
// camera page comes near it, a forged header easily does.
inline constexpr std::uint64_t kMaxDecodedPixels = std::uint64_t{1} << 28;

inline bool exceeds_limit(std::uint64_t width, std::uint64_t height) {
  return width == 0 || height == 0 || width * height > kMaxDecodedPixels;
}

std::expected<RgbaImage, DecodeError> decode_png(std::span<const std::uint8_t> bytes);
std::expected<RgbaImage, DecodeError> decode_jpeg(std::span<const std::uint8_t> bytes);
std::expected<RgbaImage, DecodeError> decode_pnm(std::span<const std::uint8_t> bytes);

}  // namespace imaging::detail
