#include "pdf/number_format.h"

#include <array>
#include <charconv>
#include <cmath>

namespace pdf {

void append_unsigned(std::string& out, std::uint64_t value) {
  std::array<char, 24> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  out.append(buffer.data(), result.ptr);
}

void append_real(std::string& out, double value) {
  if (!std::isfinite(value)) {
    // Placement values come from positive sizes and are always finite; this
    // only keeps the content stream parseable if that ever changes.
    out.push_back('0');
    return;
  }
  // Without a precision, the fixed format gives the shortest round-trip
  // digits in positional notation. The largest double needs 309 integer
  // digits; the smallest subnormal about 1075 fraction digits.
  std::array<char, 1100> buffer{};
  const auto result =
      std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed);
  out.append(buffer.data(), result.ptr);
}

void append_padded(std::string& out, std::uint64_t value, int width) {
  std::array<char, 24> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  const auto digits = static_cast<int>(result.ptr - buffer.data());
  if (digits < width) {
    out.append(static_cast<std::size_t>(width - digits), '0');
  }
  out.append(buffer.data(), result.ptr);
}

}  // namespace pdf
