/*
 * Checks the number writers in pdf/number_format. Reals come out as positional decimal digits with
 * no exponent. Unsigned integers come out in plain decimal up to the 64-bit maximum. Zero-padded
 * integers grow past the width rather than being cut.
 */
#include "pdf/number_format.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct RealCase {
  double value;
  const char* text;
};

class AppendReal : public testing::TestWithParam<RealCase> {};

TEST_P(AppendReal, WritesShortestPositionalDigits) {
  // The leading "x" shows that the writer appends to the string instead of replacing it.
  std::string out = "x";
  pdf::append_real(out, GetParam().value);
  EXPECT_EQ(out, std::string("x") + GetParam().text);
}

// Whole values carry no decimal point, and 0.1 + 0.2 keeps all seventeen digits. The last four
// would need an exponent in the shortest general form, so they are expected spelled out in full.
INSTANTIATE_TEST_SUITE_P(Values, AppendReal,
                         testing::Values(RealCase{559, "559"}, RealCase{0, "0"},
                                         RealCase{279.5, "279.5"},
                                         RealCase{790.7145161290323, "790.7145161290323"},
                                         RealCase{0.1 + 0.2, "0.30000000000000004"},
                                         // Where the shortest general form would use an exponent.
                                         RealCase{1e-7, "0.0000001"},
                                         RealCase{1.25e-5, "0.0000125"},
                                         RealCase{1e21, "1000000000000000000000"},
                                         RealCase{123456789012345680.0, "123456789012345680"}));

TEST(AppendUnsigned, WritesPlainDecimal) {
  std::string out;
  pdf::append_unsigned(out, 0);
  out += ' ';
  pdf::append_unsigned(out, 18446744073709551615ull);
  EXPECT_EQ(out, "0 18446744073709551615");
}

TEST(AppendPadded, PadsToTheWidthAndNeverCuts) {
  std::string out;
  pdf::append_padded(out, 15, 10);
  out += ' ';
  pdf::append_padded(out, 0, 10);
  out += ' ';
  // 12345678901 has eleven digits, one more than the width, and is expected whole.
  pdf::append_padded(out, 12345678901, 10);
  EXPECT_EQ(out, "0000000015 0000000000 12345678901");
}

}  // namespace
