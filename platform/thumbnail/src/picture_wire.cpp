/*
 * Turns a Picture into the helper's byte stream and back: a 12-byte header of width, height and
 * page count, each written low byte first, then the RGBA pixels. The decoder accepts only a stream
 * whose pixel part has exactly the length the header implies.
 */
#include <cstring>

#include "thumbnail/picture.h"

namespace thumbnail {

namespace {

constexpr std::size_t kHeaderBytes = 12;

void put_u32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8)
    out.push_back(static_cast<std::uint8_t>(value >> shift));
}

std::uint32_t get_u32(const std::uint8_t* at) {
  return static_cast<std::uint32_t>(at[0]) | static_cast<std::uint32_t>(at[1]) << 8 |
         static_cast<std::uint32_t>(at[2]) << 16 | static_cast<std::uint32_t>(at[3]) << 24;
}

}  // namespace

// The size is widened to size_t before multiplying; for size 256 the limit is 12 + 256 * 256 * 4 =
// 262156 bytes.
std::size_t encoded_size_limit(std::uint32_t size) {
  return kHeaderBytes + std::size_t{size} * size * 4;
}

std::vector<std::uint8_t> encode_picture(const Picture& picture) {
  std::vector<std::uint8_t> out;
  const std::size_t pixels = picture.rgba ? picture.rgba->size() : 0;
  out.reserve(kHeaderBytes + pixels);
  put_u32(out, picture.width);
  put_u32(out, picture.height);
  put_u32(out, picture.pages);
  if (picture.rgba) out.insert(out.end(), picture.rgba->begin(), picture.rgba->end());
  return out;
}

std::optional<Picture> decode_picture(std::span<const std::uint8_t> bytes, std::uint32_t size) {
  if (bytes.size() < kHeaderBytes) return std::nullopt;
  const std::uint32_t width = get_u32(bytes.data());
  const std::uint32_t height = get_u32(bytes.data() + 4);
  const std::uint32_t pages = get_u32(bytes.data() + 8);
  if (width == 0 || height == 0 || width > size || height > size) return std::nullopt;
  const std::size_t expected = std::size_t{width} * height * 4;
  // The header check above keeps this subtraction from going below zero; a stream one byte short
  // or long, such as a truncated last row, is rejected as a whole.
  if (bytes.size() - kHeaderBytes != expected) return std::nullopt;
  auto pixels =
      std::make_shared<std::vector<std::uint8_t>>(bytes.begin() + kHeaderBytes, bytes.end());
  return Picture{width, height, std::move(pixels), pages};
}

}  // namespace thumbnail
