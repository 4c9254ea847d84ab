#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <ios>
#include <optional>
#include <random>
#include <vector>

#include "extended.h"
#include "extended_printer.h"

namespace zerft {
namespace {

constexpr std::uint64_t kTop = std::uint64_t{1} << 63;
constexpr Extended Normal(std::uint64_t significand, int lead) {
  return Extended{significand, static_cast<std::uint16_t>(lead + Extended::kBias), false};
}

TEST(WideProduct, ByHalvesIsTheFullProductWhereEveryColumnCarries) {
  // The halves at their ends (0, 1, 2^32 - 1, 2^32, all ones), where the middle column's sum and
  // the carries into the high word are largest, and random values between.
  std::vector<std::uint64_t> values = {0,
                                       1,
                                       0xFFFFFFFFu,
                                       0x100000000u,
                                       0xFFFFFFFF00000000u,
                                       0xFFFFFFFFFFFFFFFFu,
                                       0x8000000000000000u,
                                       0xFFFFFFFF80000000u};
  std::mt19937_64 random(128);
  for (int k = 0; k < 200; ++k) values.push_back(random());
  for (const std::uint64_t a : values) {
    for (const std::uint64_t b : values) {
      const uint128 expected = uint128{a} * b;
      ASSERT_TRUE(WideProductByHalves(a, b) == expected) << std::hex << a << " " << b;
      ASSERT_TRUE(WideProduct(a, b) == expected) << std::hex << a << " " << b;
    }
  }
  static_assert(WideProductByHalves(~std::uint64_t{0}, ~std::uint64_t{0}) ==
                (~uint128{0} << 65 | 1));  // 2^128 - 2^65 + 1
}

TEST(RoundToExtended, NearestTiesToEvenWithSubnormalsAndTheEndOfTheRange) {
  const uint128 one = uint128{1} << 64;  // 1 × 2^64: a 65-bit significand to round
  const struct {
    uint128 bits;
    int exponent;
    bool sticky;
    Extended expected;
  } cases[] = {
      {one * 2, -65, false, Normal(kTop, 0)},                     // 2^65 × 2^-65 = 1, exact
      {one * 2 + 1, -65, false, Normal(kTop, 0)},                 // 1 + 2^-65: below half
      {one * 2 + 2, -65, false, Normal(kTop, 0)},                 // 1 + 2^-64: the tie goes to even
      {one * 2 + 2, -65, true, Normal(kTop + 1, 0)},              // just above the tie
      {one * 2 + 6, -65, false, Normal(kTop + 2, 0)},             // a tie from odd goes up
      {~uint128{0}, -128, false, Normal(kTop, 0)},                // carries out of 64 bits
      {3, 0, false, Normal(0xC000000000000000, 1)},               // fewer bits than 64
      {1, Extended::kMinUnitExponent, false, {1, 0, false}},      // the smallest subnormal
      {3, Extended::kMinUnitExponent - 1, false, {2, 0, false}},  // 1.5 units: to even
      {1, Extended::kMinUnitExponent - 1, false, {0, 0, false}},  // half a unit: to even 0
      {1, Extended::kMinUnitExponent - 1, true, {1, 0, false}},
      {~uint128{0}, Extended::kMinUnitExponent - 200, true, {0, 0, false}},  // far below
      {(uint128{kTop} << 1) - 1, Extended::kMinUnitExponent - 1, false,
       Normal(kTop, -16382)},  // rounds up from the subnormals to the smallest normal
      {kTop - 1, Extended::kMinUnitExponent, false, {kTop - 1, 0, false}},  // largest subnormal
      {~std::uint64_t{0}, 16383 - 63, false, Normal(~std::uint64_t{0}, 16383)},  // largest
      {(uint128{~std::uint64_t{0}} << 1) | 1, 16383 - 64, false, Extended::Infinity(false)},
      {(uint128{~std::uint64_t{0}} << 1), 16383 - 64, true, Normal(~std::uint64_t{0}, 16383)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RoundToExtended(false, c.bits, c.exponent, c.sticky), c.expected)
        << static_cast<double>(c.bits) << " × 2^" << c.exponent << (c.sticky ? " and more" : "");
  }
  EXPECT_EQ(RoundToExtended(true, 0, 5, false), (Extended{0, 0, true}));
}

TEST(RoundToSingle, NearestTiesToEvenSubnormalsAndOverflow) {
  const struct {
    Extended value;
    float expected;
    bool overflows = false;
  } cases[] = {
      {Normal(kTop, 0), 1.0f},
      {Normal(kTop | std::uint64_t{1} << 39, 0), 1.0f},                   // tie: to even
      {Normal(kTop | std::uint64_t{3} << 39, 0), 1.0f + 0x1p-22f},        // tie from odd
      {Normal(kTop | (std::uint64_t{1} << 39) | 1, 0), 1.0f + 0x1p-23f},  // above the tie
      {Normal(~std::uint64_t{0}, 0), 2.0f},                               // carries
      {Normal(kTop, -149), 0x1p-149f},                                    // smallest
      {Normal(kTop, -150), 0.0f},                                         // half of it: even
      {Normal(kTop + 1, -150), 0x1p-149f},
      {Normal(0xC000000000000000, -149), 0x1p-148f},  // 1.5 units: even
      {Normal(~std::uint64_t{0}, -127), 0x1p-126f},   // rounds up to the smallest normal
      {Normal(kTop, -16382), 0.0f},
      {{kTop - 1, 0, false}, 0.0f},  // a subnormal
      {Normal(0xFFFFFF7FFFFFFFFF, 127), 0x1.fffffep127f},
      {Normal(0xFFFFFF8000000000, 127), 0, true},  // 2^128 - 2^103
      {Normal(kTop, 128), 0, true},
      {Extended::Infinity(false), 0, true},
  };
  for (const auto& c : cases) {
    const std::optional<float> single = RoundToSingle(c.value);
    if (c.overflows) {
      EXPECT_FALSE(single) << std::hex << c.value.significand << " lead " << std::dec
                           << c.value.biasedExponent - Extended::kBias;
    } else {
      ASSERT_TRUE(single);
      EXPECT_EQ(std::bit_cast<std::uint32_t>(*single), std::bit_cast<std::uint32_t>(c.expected))
          << std::hex << c.value.significand << " lead " << std::dec
          << c.value.biasedExponent - Extended::kBias;
    }
  }
  const std::optional<float> negativeZero = RoundToSingle(Extended{5, 0, true});
  ASSERT_TRUE(negativeZero);
  EXPECT_TRUE(std::signbit(*negativeZero));
}

}  // namespace
}  // namespace zerft
