#pragma once
// The 80-bit extended format in integers: its values, the rounding of a wide binary value to it,
// the product of two of its values and the rounding of one to single. Every rounding is to
// nearest, ties to even, with the format's subnormals; nothing here uses floating-point
// arithmetic, so every build gives the same bits.

#include <algorithm>
#include <bit>
#include <cstdint>
#include <limits>
#include <optional>

#include "bit_copy.h"
#include "wide_product.h"

namespace zerft {

static_assert(std::numeric_limits<float>::is_iec559 && std::numeric_limits<float>::digits == 24,
              "single results are built bit by bit as IEEE binary32");

// A value of the x87 extended format: sign, 15-bit biased exponent, 64-bit significand whose top
// bit is the integer bit. A normal value has that bit set and a biased exponent of 1..32766; zero
// and the subnormals have the biased exponent 0. Infinity (biased exponent 32767, significand
// 2^63) is what a rounding gives that reaches 2^16384, as on the x87; NaNs are never made.
struct Extended {
  static constexpr int kBias = 16383;
  static constexpr int kMaxBiasedExponent = 32766;
  static constexpr std::uint16_t kInfinityExponent = 32767;
  // The place value of the last significand bit of a subnormal, and of the smallest normal.
  static constexpr int kMinUnitExponent = 1 - kBias - 63;

  std::uint64_t significand = 0;
  std::uint16_t biasedExponent = 0;
  bool negative = false;

  // The exponent of the significand's last bit: the value is significand × 2^UnitExponent().
  constexpr int UnitExponent() const { return std::max<int>(biasedExponent, 1) - kBias - 63; }

  static constexpr Extended Infinity(bool negative) {
    return Extended{std::uint64_t{1} << 63, kInfinityExponent, negative};
  }
  constexpr bool IsInfinite() const { return biasedExponent == kInfinityExponent; }

  // A finite double, widened (exactly).
  static Extended FromDouble(double value) {
    const auto bits = BitCopy<std::uint64_t>(value);
    Extended result;
    result.negative = bits >> 63;
    const int exponent = static_cast<int>(bits >> 52 & 0x7FF);
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    if (exponent != 0) {
      result.significand = std::uint64_t{1} << 63 | fraction << 11;
      result.biasedExponent = static_cast<std::uint16_t>(exponent - 1023 + kBias);
    } else if (fraction != 0) {
      const int shift = std::countl_zero(fraction);
      result.significand = fraction << shift;
      result.biasedExponent = static_cast<std::uint16_t>(63 - shift - 1074 + kBias);
    }
    return result;
  }

  friend constexpr bool operator==(const Extended&, const Extended&) = default;
};

// How many low bits of `bits` × 2^exponent (bits not zero) fall below the last place that the
// extended format keeps for that value: 64 significant bits, or fewer among the subnormals.
inline int ExtendedDroppedBits(uint128 bits, int exponent) {
  const int top = bits >> 64 ? 127 - std::countl_zero(static_cast<std::uint64_t>(bits >> 64))
                             : 63 - std::countl_zero(static_cast<std::uint64_t>(bits));
  return std::max(top + exponent - 63, Extended::kMinUnitExponent) - exponent;
}

// The extended value nearest to (bits + sticky × ε) × 2^exponent, with the given sign: `sticky`
// says that the exact value lies a little above bits × 2^exponent, by less than 2^exponent.
// Infinity when the magnitude reaches 2^16384, the end of the extended range.
Extended RoundToExtended(bool negative, uint128 bits, int exponent, bool sticky);

// a × b (finite) rounded to extended; infinity when it reaches the end of the extended range.
inline Extended Multiply(Extended a, Extended b) {
  const bool negative = a.negative != b.negative;
  const uint128 product = uint128{a.significand} * b.significand;
  // Two normal values whose product is normal, the angle's case: the product has its top bit at
  // 127 or 126, and 64 bits are kept from there.
  if ((a.significand & b.significand) >> 63 != 0) {
    const auto high = static_cast<std::uint64_t>(product >> 64);
    const auto low64 = static_cast<std::uint64_t>(product);
    const int low = static_cast<int>(high >> 63 == 0);  // product << low has its top bit set
    std::uint64_t kept = low ? high << 1 | low64 >> 63 : high;
    const std::uint64_t rest = low64 << low;
    // Above half, or at half with an odd significand.
    const bool up = rest > (std::uint64_t{1} << 63) - (kept & 1);
    int biased = a.biasedExponent + b.biasedExponent - Extended::kBias + 1 - low;
    kept += up;       // added without a branch: `up` is as good as random
    if (kept == 0) {  // carried out of 64 bits
      kept = std::uint64_t{1} << 63;
      ++biased;
    }
    if (biased >= 1 && biased <= Extended::kMaxBiasedExponent) {
      return Extended{kept, static_cast<std::uint16_t>(biased), negative};
    }
  }
  return RoundToExtended(negative, product, a.UnitExponent() + b.UnitExponent(), false);
}

// RoundToSingle for a normal extended value whose top bit lies outside the single's normals.
std::optional<float> RoundToSingleOutsideNormals(Extended value);

// The value rounded to single, subnormals and the sign of zero included; empty when it lies
// beyond the largest finite single, that is from 2^128 - 2^103 on, infinity included.
inline std::optional<float> RoundToSingle(Extended value) {
  const std::uint32_t sign = std::uint32_t{value.negative} << 31;
  // Zero, and the extended subnormals: all far below half the smallest single.
  if (value.significand >> 63 == 0) return BitCopy<float>(sign);
  const int lead = value.biasedExponent - Extended::kBias;  // the exponent of the top bit
  if (lead < -126 || lead >= 128) return RoundToSingleOutsideNormals(value);
  // A single keeps 24 of the 64 bits.
  // Adding half less one, and one more when the kept part is odd, carries into the kept part
  // exactly when it rounds up (ties to even).
  const std::uint64_t odd = value.significand >> 40 & 1;
  const auto kept = static_cast<std::uint64_t>(
      (uint128{value.significand} + ((std::uint64_t{1} << 39) - 1 + odd)) >> 40);
  // The integer bit lands on the exponent field, so a carry out of the 24 bits raises the
  // exponent by one, up to the pattern of infinity when the value overflows.
  const auto bits = static_cast<std::uint32_t>(((lead + 126) << 23) + kept);
  if (bits >= 0x7F800000) return std::nullopt;
  return BitCopy<float>(bits | sign);
}

}  // namespace zerft
