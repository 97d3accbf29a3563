#pragma once

#include <cstdint>
#include <string>

namespace pdf {

// Appends an unsigned integer in plain decimal.
void append_unsigned(std::string& out, std::uint64_t value);

// Appends a finite real with the fewest significant digits that read back to
// the same double, in positional notation (never an exponent) and without a
// decimal point when the value is whole. PDF readers accept no exponents.
void append_real(std::string& out, double value);

// Appends `value` as exactly `width` decimal digits, with leading zeros.
void append_padded(std::string& out, std::uint64_t value, int width);

}  // namespace pdf
