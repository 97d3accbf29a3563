#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace thumbnail {

// A preview picture: 8-bit RGBA, 4 bytes a pixel, rows top to bottom.
struct Picture {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::shared_ptr<const std::vector<std::uint8_t>> rgba;
  // How many pages the document has; 0 when that is not known before
  // printing (plain text is laid out by the printer).
  std::uint32_t pages = 0;
};

// The bytes the helper program writes for a picture: width, height and
// page count as 32-bit little-endian numbers, then the pixels.
std::vector<std::uint8_t> encode_picture(const Picture& picture);

// Reads those bytes back; nothing unless they hold exactly one picture of
// at most `size` x `size` pixels.
std::optional<Picture> decode_picture(std::span<const std::uint8_t> bytes, std::uint32_t size);

// The most bytes a picture of at most `size` x `size` pixels takes.
std::size_t encoded_size_limit(std::uint32_t size);

}  // namespace thumbnail
