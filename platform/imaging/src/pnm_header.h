#pragma once

#include <cstddef>
#include <cstdint>
#include <expected>
#include <span>

#include "imaging/decode.h"

// The netpbm family read by hand: a header of decimal tokens (P1-P6) or of
// keyword lines (P7), then exactly one white-space byte, then the raster.
// Internal to the imaging library.
namespace imaging::detail {

// True for the bytes netpbm counts as white space: 0x09-0x0D and space.
inline bool is_pnm_space(std::uint8_t c) { return c == ' ' || (c >= 0x09 && c <= 0x0d); }

// Reads decimal tokens the netpbm way: white space and comments ("#" to the
// end of the line) may stand between tokens.
class PnmTokens {
 public:
  PnmTokens(std::span<const std::uint8_t> bytes, std::size_t pos) : bytes_(bytes), pos_(pos) {}

  // Reads the next unsigned number, saturating far above any valid value.
  // False if no digits follow or the digits run into something else.
  bool number(std::uint64_t& value);
  // Reads the next 0 or 1 of a plain bitmap, where digits need no separator.
  bool bit(std::uint8_t& value);
  // Consumes the single byte that separates a header from its raster; a
  // comment counts as one, up to and including its line end.
  bool end_of_header();
  // Skips white space and comments.
  void skip_space();
  // Reads a word of non-space bytes (a PAM keyword).
  std::span<const std::uint8_t> word();
  // Skips to just after the end of the current line; false at the end.
  bool next_line();

  std::size_t pos() const { return pos_; }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t pos_;
};

struct PnmHeader {
  char kind = 0;  // the digit after "P"
  std::uint64_t width = 0;
  std::uint64_t height = 0;
  std::uint32_t maxval = 1;    // 1 for the bitmaps P1 and P4
  std::uint32_t channels = 1;  // samples a pixel: grey, grey+alpha, RGB, RGBA
  std::size_t raster = 0;      // offset of the first raster byte
};

// Reads the header of any of P1-P7. Sizes are not checked against the
// decoding limits here.
std::expected<PnmHeader, DecodeError> read_pnm_header(std::span<const std::uint8_t> bytes);

}  // namespace imaging::detail
