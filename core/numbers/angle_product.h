#pragma once
// The angle of a short decimal in one product. ScaleAngle rounds three times: the decimal to
// extended, its product with the factor to extended, that to single. Away from the halfway points
// between singles those roundings cannot move the result, so m / 10^k × factor, taken from one
// 64-bit approximation, rounds to the same single directly; near a halfway point the caller goes
// the long way.

#include <array>
#include <bit>
#include <cstdint>
#include <optional>

#include "bit_copy.h"
#include "extended.h"
#include "powers_of_five.h"

namespace zerft {

// factor / 10^k as significand × 2^unit, the significand in [2^63, 2^64), rounded to nearest.
struct ScaledFactor {
  std::uint64_t significand = 0;
  int unit = 0;
};

// A factor divided by each power of ten that a short decimal's fraction can have.
struct FactorPowers {
  Extended factor;
  std::array<ScaledFactor, kLargestExactFivePower + 1> byPower;
};

// The powers of a positive normal factor: factor / 10^k = significand / 5^k × 2^(unit - k), the
// quotient taken to 192 bits, then rounded to its top 64.
constexpr FactorPowers MakeFactorPowers(Extended factor) {
  FactorPowers powers{factor, {}};
  for (int k = 0; k <= kLargestExactFivePower; ++k) {
    const std::uint64_t divisor = kPowersOfFive[k];
    std::uint64_t words[3] = {factor.significand, 0, 0};  // most significant first
    uint128 remainder = 0;
    for (std::uint64_t& word : words) {
      const uint128 current = remainder << 64 | word;
      word = static_cast<std::uint64_t>(current / divisor);
      remainder = current % divisor;
    }
    // words[0] = significand / 5^k is at least 1, as 5^k < 2^63.
    const int zeros = std::countl_zero(words[0]);
    uint128 top = uint128{words[0]} << 64 | words[1];
    if (zeros != 0) top = top << zeros | words[2] >> (64 - zeros);
    std::uint64_t significand = static_cast<std::uint64_t>(top >> 64);
    int unit = factor.UnitExponent() - zeros - k;
    if ((top >> 63 & 1) != 0 && ++significand == 0) {
      significand = std::uint64_t{1} << 63;
      ++unit;
    }
    powers.byPower[static_cast<std::size_t>(k)] = {significand, unit};
  }
  return powers;
}

// ±m / 10^k × factor as ScaleAngle gives it, for m < 2^64 and k ≤ 27, or empty when the product
// lies too close to a halfway point between two singles for one approximation to tell.
inline std::optional<float> ScaleShortDecimal(std::uint64_t m, int k, bool negative,
                                              const FactorPowers& powers) {
  const std::uint32_t sign = std::uint32_t{negative} << 31;
  // Zeros are common among angles and come at random: 1 stands in for 0, without a branch, and
  // the result is made the signed zero at the end.
  const bool zero = m == 0;
  const std::uint64_t n = m | std::uint64_t{zero};
  const int shift = std::countl_zero(n);
  const ScaledFactor& scaled = powers.byPower[static_cast<std::size_t>(k)];
  const uint128 product = WideProduct(n << shift, scaled.significand);
  const int top = static_cast<int>(product >> 127);  // the product reaches 2^127
  // x: the top 64 bits, so the exact value is x × 2^(63 + top + unit - shift) within 2 units of
  // x's last place (the rounded factor and the bits cut off). The value ScaleAngle rounds to single
  // lies within 2 more units: each of its two roundings to extended errs by at most 2^-64 of the
  // value.
  const auto high = static_cast<std::uint64_t>(product >> 64);
  const auto low = static_cast<std::uint64_t>(product);
  const int below2to127 = top ^ 1;
  const std::uint64_t x =
      high << below2to127 | (low >> 63 & static_cast<std::uint64_t>(below2to127));
  // The 40 bits below a single's 24: at 2^39 they stand on a halfway point. Within 4 units of it
  // the roundings may go either way; 16 leaves room.
  constexpr std::uint64_t kHalf = std::uint64_t{1} << 39;
  constexpr std::uint64_t kMargin = 16;
  const std::uint64_t below = x & (2 * kHalf - 1);
  if ((below - (kHalf - kMargin) < 2 * kMargin) & !zero) return std::nullopt;
  // The top bit of x lies at 2^lead; lead is within -96..70 here, inside the single's normals.
  const int lead = 63 + top + scaled.unit - shift + 63;
  // The integer bit lands on the exponent field, so rounding up to 2^24 raises the exponent.
  const std::uint64_t kept = (x >> 40) + (below >> 39);
  const std::uint32_t magnitude =
      static_cast<std::uint32_t>((lead + 126) << 23) + static_cast<std::uint32_t>(kept);
  return BitCopy<float>((magnitude & (std::uint32_t{zero} - 1)) | sign);
}

}  // namespace zerft
