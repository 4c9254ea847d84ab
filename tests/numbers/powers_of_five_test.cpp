#include <gtest/gtest.h>

#include <vector>

#include "big_integer.h"
#include "powers_of_five.h"

namespace zerft {
namespace {

TEST(PowerOfFive, TruncatedByLessThanOneUnit) {
  // 5^q = (value + θ) × 2^exponent with 0 ≤ θ < 1, exactly for 0 ≤ q ≤ 55; checked with big
  // integers at every q of a stride through the table and at its ends.
  std::vector<int> exponents = {kMinFivePowerExponent, kMaxFivePowerExponent, -1, 0, 1, 55, 56};
  for (int q = kMinFivePowerExponent; q <= kMaxFivePowerExponent; q += 97) exponents.push_back(q);
  for (int q : exponents) {
    const FivePower& power = PowerOfFive(q);
    ASSERT_EQ(power.value >> 127, 1u) << q;
    // Both sides times 5^-q (q < 0) or 2^-exponent (exponent < 0), to stay in integers.
    BigInteger five(1), low(power.value), high(power.value + 1);
    if (q >= 0) {
      five.MultiplyByPowerOfFive(q);
    } else {
      low.MultiplyByPowerOfFive(-q);
      high.MultiplyByPowerOfFive(-q);
    }
    if (power.exponent >= 0) {
      low.ShiftLeft(power.exponent);
      high.ShiftLeft(power.exponent);
    } else {
      five.ShiftLeft(-power.exponent);
    }
    EXPECT_TRUE(low <= five && five < high) << q;
    if (q >= 0 && q <= 55) {
      EXPECT_TRUE(low == five) << q;
    }
  }
}

}  // namespace
}  // namespace zerft
