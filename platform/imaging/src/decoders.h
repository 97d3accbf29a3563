#pragma once

#include <cstddef>
#include <cstdint>
#include <expected>
#include <span>

#include "imaging/decode.h"

// One function per container, each giving opaque 8-bit RGBA, and what they
// share. Internal to the imaging library: callers go through imaging::decode.
namespace imaging::detail {

// Returns the error of that kind with its user-facing message.
DecodeError decode_error(DecodeError::Kind kind);

// Returns the RGBA buffer size for a declared width and height, or kTooLarge
// (kCorrupt for an empty picture). Call it before allocating anything that
// grows with the picture.
std::expected<std::size_t, DecodeError> checked_rgba_size(std::uint64_t width,
                                                          std::uint64_t height);

// Composites every pixel onto white and makes it opaque; opaque pixels keep
// their exact values.
void flatten_onto_white(RgbaImage& image);

std::expected<RgbaImage, DecodeError> decode_png(std::span<const std::uint8_t> bytes);

// Whether the bytes announce a PNG of 8-bit grey without transparency, which
// decode_png_gray reads.
bool is_plain_gray_png(std::span<const std::uint8_t> bytes);
std::expected<GrayImage, DecodeError> decode_png_gray(std::span<const std::uint8_t> bytes);
std::expected<RgbaImage, DecodeError> decode_jpeg(std::span<const std::uint8_t> bytes);
std::expected<RgbaImage, DecodeError> decode_pnm(std::span<const std::uint8_t> bytes);

}  // namespace imaging::detail
