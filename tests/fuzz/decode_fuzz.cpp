// libFuzzer target for imaging::decode: any bytes either give a whole,
// opaque picture within the limits and within what the bytes can hold, or an
// error in the user's words.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "imaging/decode.h"

namespace {

constexpr std::string_view kPrefix = "not a picture Vantry can read: ";

// The most pixels a byte can stand for in any of the formats: PNG's deflate
// turns one byte into 1032 and a 1-bit row packs 8 pixels into a byte; a
// JPEG needs a bit for each MCU of up to 32 x 32 pixels. More than that
// means the decoder made up pixels the file does not hold.
constexpr std::uint64_t kPixelsPerByte = 1032 * 8;
constexpr std::uint64_t kPixelsSlack = 1 << 16;

bool is_sound(const imaging::RgbaImage& image, std::size_t input_size) {
  const std::uint64_t pixels = std::uint64_t{image.width} * image.height;
  if (pixels > input_size * kPixelsPerByte + kPixelsSlack) return false;
  if (image.width == 0 || image.height == 0 || image.width > imaging::kMaxDecodeSide ||
      image.height > imaging::kMaxDecodeSide || pixels > imaging::kMaxDecodePixels ||
      image.pixels.size() != pixels * 4)
    return false;
  for (std::size_t i = 3; i < image.pixels.size(); i += 4)
    if (image.pixels[i] != 255) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto image = imaging::decode(std::span<const std::uint8_t>(data, size));
  if (image ? !is_sound(*image, size) : !image.error().message.starts_with(kPrefix))
    __builtin_trap();
  return 0;
}
