/*
 * Turns a picture into the grey page the engine reads: a size check, conversion to luma, a fixed
 * contrast stretch through a shared table, an optional quarter turn, then straightening by the
 * estimated skew. prepare_with_angle also reports the straightening angle, 0 when the page stays
 * as it is; prepare keeps only the picture.
 */
#include "ocr/prepare.h"

#include <algorithm>

#include "imaging/luma.h"
#include "ocr/quarter_turn.h"
#include "ocr/skew.h"

namespace ocr {
namespace {

constexpr float kContrast = 22.0f;

// Every step in 32-bit floating point, in this order, so the table matches
// the reference values (50 -> 12, 100 -> 86, 150 -> 160, 200 -> 235).
std::array<std::uint8_t, 256> make_contrast_table() {
  // Factor 1.22 squared gives about 1.4884; each level moves away from mid-grey by that much, so
  // 200 gives (0.7843 - 0.5) × 1.4884 + 0.5 ≈ 0.9232, × 255 ≈ 235.4, truncated to 235.
  const float factor = (kContrast + 100.0f) / 100.0f;
  const float p = factor * factor;
  std::array<std::uint8_t, 256> table{};
  for (int v = 0; v < 256; ++v) {
    const float x = ((static_cast<float>(v) / 255.0f - 0.5f) * p + 0.5f) * 255.0f;
    // Levels below about 42 would go negative and above about 213 past 255, so they are clamped
    // before the cast.
    table[static_cast<std::size_t>(v)] = static_cast<std::uint8_t>(std::clamp(x, 0.0f, 255.0f));
  }
  return table;
}

void apply_contrast(imaging::GrayImage& image) {
  const auto& table = contrast_table();
  for (std::uint8_t& v : image.pixels) v = table[v];
}

}  // namespace

bool exceeds_size_limits(std::uint32_t width, std::uint32_t height) {
  // The area is taken in 64 bits, since the product of two 32-bit sides can exceed 32 bits.
  return width > kMaxPictureSide || height > kMaxPictureSide ||
         std::uint64_t{width} * height > kMaxPictureArea;
}

const std::array<std::uint8_t, 256>& contrast_table() {
  // Built once, on first use, and shared by every later call.
  static const std::array<std::uint8_t, 256> table = make_contrast_table();
  return table;
}

std::expected<PreparedPicture, RecognitionError> prepare_with_angle(
    const imaging::ImageView& picture, int quarter_turns) {
  // Checked before anything is converted, so the guard also bounds memory.
  if (exceeds_size_limits(picture.width, picture.height)) return std::unexpected(ImageTooLarge{});
  auto gray = imaging::to_luma(picture);
  if (!gray) {
    return std::unexpected(
        ImageEncoding{imaging::EncodeError{imaging::EncodeError::Kind::kInvalidImage,
                                           "pixel buffer does not match the picture size"}});
  }
  apply_contrast(*gray);
  // A negative count such as -1 leaves a nonzero remainder and is still turned; turn_clockwise
  // brings it into 0 to 3.
  if (quarter_turns % 4 != 0) *gray = turn_clockwise(*gray, quarter_turns);
  // Skew is measured after the quarter turn, so it is taken on the page as it will be read.
  const std::optional<double> angle = estimate_skew(*gray);
  if (!angle) return PreparedPicture{std::move(*gray), 0};
  return PreparedPicture{rotate(*gray, *angle), *angle};
}

std::expected<imaging::GrayImage, RecognitionError> prepare(const imaging::ImageView& picture) {
  // Reads the page without a quarter turn; the straightening angle is dropped.
  auto prepared = prepare_with_angle(picture);
  if (!prepared) return std::unexpected(prepared.error());
  return std::move(prepared->picture);
}

}  // namespace ocr
