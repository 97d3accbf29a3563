/*
 * Parses netpbm headers by hand. read_pnm_header checks the "P", the kind digit and a white-space
 * byte. It then hands a cursor starting at offset 2 to either the token reader for P1-P6 or the
 * keyword-line reader for P7. Both readers share PnmTokens, whose methods all advance one position
 * through the same bytes, and each takes the raster offset from that cursor's final position.
 */
#include "pnm_header.h"

#include <algorithm>
#include <string_view>

#include "decoders.h"

namespace imaging::detail {
namespace {

// Numbers saturate at 2^40, so multiplying by 10 and adding a digit stays far inside 64 bits
// however many digits follow.
constexpr std::uint64_t kSaturated = std::uint64_t{1} << 40;
constexpr std::uint64_t kMaxMaxval = 65535;

std::unexpected<DecodeError> corrupt_header() {
  return std::unexpected(decode_error(DecodeError::Kind::kCorrupt));
}

bool is(std::span<const std::uint8_t> word, std::string_view text) {
  return std::equal(word.begin(), word.end(), text.begin(), text.end());
}

// P1-P6: width, height and (except for bitmaps) maxval as tokens.
std::expected<PnmHeader, DecodeError> read_token_header(std::span<const std::uint8_t> bytes,
                                                        PnmHeader header) {
  PnmTokens tokens(bytes, 2);
  const bool bitmap = header.kind == '1' || header.kind == '4';
  std::uint64_t maxval = 1;
  if (!tokens.number(header.width) || !tokens.number(header.height)) return corrupt_header();
  if (!bitmap && !tokens.number(maxval)) return corrupt_header();
  // A maxval of 0 or above 65535 is refused; bitmaps keep the default of 1.
  if (!tokens.end_of_header() || maxval == 0 || maxval > kMaxMaxval) return corrupt_header();
  header.maxval = static_cast<std::uint32_t>(maxval);
  // P3 and P6 carry three samples a pixel; the other token kinds carry one.
  header.channels = header.kind == '3' || header.kind == '6' ? 3 : 1;
  header.raster = tokens.pos();
  return header;
}

// P7: keyword lines up to ENDHDR; the tuple type is implied by the depth.
std::expected<PnmHeader, DecodeError> read_pam_header(std::span<const std::uint8_t> bytes,
                                                      PnmHeader header) {
  PnmTokens tokens(bytes, 2);
  std::uint64_t depth = 0, maxval = 0;
  for (;;) {
    tokens.skip_space();
    const auto key = tokens.word();
    if (key.empty()) return corrupt_header();
    // Keywords may repeat, and the last value wins. An unknown keyword is refused, and TUPLTYPE's
    // value is skipped along with its line.
    if (is(key, "ENDHDR")) break;
    bool ok = true;
    if (is(key, "WIDTH"))
      ok = tokens.number(header.width);
    else if (is(key, "HEIGHT"))
      ok = tokens.number(header.height);
    else if (is(key, "DEPTH"))
      ok = tokens.number(depth);
    else if (is(key, "MAXVAL"))
      ok = tokens.number(maxval);
    else if (!is(key, "TUPLTYPE"))
      ok = false;
    if (!ok || !tokens.next_line()) return corrupt_header();
  }
  // The rest of the ENDHDR line is consumed, so the raster starts just after its newline; width
  // and height may still be zero here.
  if (!tokens.next_line() || depth == 0 || depth > 4 || maxval == 0 || maxval > kMaxMaxval)
    return corrupt_header();
  header.maxval = static_cast<std::uint32_t>(maxval);
  header.channels = static_cast<std::uint32_t>(depth);
  header.raster = tokens.pos();
  return header;
}

}  // namespace

void PnmTokens::skip_space() {
  while (pos_ < bytes_.size()) {
    // A comment stops at its line end, and the next pass consumes that line end as white space.
    if (bytes_[pos_] == '#') {
      while (pos_ < bytes_.size() && bytes_[pos_] != '\n' && bytes_[pos_] != '\r') ++pos_;
    } else if (is_pnm_space(bytes_[pos_])) {
      ++pos_;
    } else {
      return;
    }
  }
}

bool PnmTokens::number(std::uint64_t& value) {
  skip_space();
  const std::size_t start = pos_;
  value = 0;
  for (; pos_ < bytes_.size() && bytes_[pos_] >= '0' && bytes_[pos_] <= '9'; ++pos_)
    value = std::min(value * 10 + (bytes_[pos_] - '0'), kSaturated);
  if (pos_ == start) return false;
  // A token must end at the buffer's end, at white space or at a comment, so "12x" fails while
  // "12#" passes.
  return pos_ == bytes_.size() || is_pnm_space(bytes_[pos_]) || bytes_[pos_] == '#';
}

bool PnmTokens::bit(std::uint8_t& value) {
  skip_space();
  // Plain-bitmap digits need no separator, so "0110" yields four bits.
  if (pos_ == bytes_.size() || (bytes_[pos_] != '0' && bytes_[pos_] != '1')) return false;
  value = static_cast<std::uint8_t>(bytes_[pos_++] - '0');
  return true;
}

bool PnmTokens::end_of_header() {
  if (pos_ < bytes_.size() && bytes_[pos_] == '#') {
    while (pos_ < bytes_.size() && bytes_[pos_] != '\n' && bytes_[pos_] != '\r') ++pos_;
  }
  // Only one white-space byte is consumed, so after "255\n\n" the raster begins at the second
  // newline.
  if (pos_ == bytes_.size() || !is_pnm_space(bytes_[pos_])) return false;
  ++pos_;
  return true;
}

std::span<const std::uint8_t> PnmTokens::word() {
  const std::size_t start = pos_;
  while (pos_ < bytes_.size() && !is_pnm_space(bytes_[pos_])) ++pos_;
  return bytes_.subspan(start, pos_ - start);
}

bool PnmTokens::next_line() {
  while (pos_ < bytes_.size() && bytes_[pos_] != '\n') ++pos_;
  if (pos_ == bytes_.size()) return false;
  ++pos_;
  return true;
}

std::expected<PnmHeader, DecodeError> read_pnm_header(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < 3 || bytes[0] != 'P' || !is_pnm_space(bytes[2])) return corrupt_header();
  PnmHeader header;
  header.kind = static_cast<char>(bytes[1]);
  if (header.kind == '7') return read_pam_header(bytes, header);
  if (header.kind >= '1' && header.kind <= '6') return read_token_header(bytes, header);
  return corrupt_header();
}

}  // namespace imaging::detail
