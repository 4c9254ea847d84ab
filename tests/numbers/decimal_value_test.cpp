#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <random>
#include <vector>

#include "decimal_value.h"
#include "extended.h"
#include "extended_printer.h"
#include "powers_of_five.h"

namespace zerft {
namespace {

constexpr std::uint64_t kTop = std::uint64_t{1} << 63;

// m / 10^k by an exact 128-bit division that leaves 65 bits or more of quotient.
Extended ExactQuotient(std::uint64_t m, int k) {
  const int shift = std::countl_zero(m);
  const uint128 numerator = uint128{m << shift} << 64;
  const uint128 quotient = numerator / kPowersOfFive[k];
  const bool inexact = numerator % kPowersOfFive[k] != 0;
  return RoundToExtended(false, quotient, -64 - k - shift, inexact);
}

TEST(QuotientByPowerOfTen, EqualsTheExactQuotientRounded) {
  std::mt19937_64 random(9);
  for (int k = 0; k <= kLargestExactFivePower; ++k) {
    std::vector<std::uint64_t> numerators = {
        1, 3, 5, 9, ~std::uint64_t{0}, kTop, kTop - 1, kPowersOfFive[k], kPowersOfFive[k] - 1};
    for (int e = 0; e <= 19; ++e) numerators.push_back(kPowersOfTen[e]);
    for (int i = 0; i < 20000; ++i) numerators.push_back(random() >> (random() % 64));
    const std::uint64_t multiples = ~std::uint64_t{0} / kPowersOfFive[k];
    for (int i = 0; i < 2000; ++i) {  // multiples of 5^k, whose quotients are exact
      numerators.push_back(kPowersOfFive[k] * (random() % multiples + 1));
    }
    for (std::uint64_t m : numerators) {
      if (m == 0) continue;
      ASSERT_EQ(QuotientByPowerOfTen(m, k, false), ExactQuotient(m, k)) << m << " / 10^" << k;
    }
  }
  EXPECT_EQ(QuotientByPowerOfTen(0, 5, true), (Extended{0, 0, true}));
}

}  // namespace
}  // namespace zerft
