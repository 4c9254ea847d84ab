#pragma once
// The extended value nearest to a decimal number, in integer arithmetic: one product with a
// reciprocal for the common short number, the Eisel–Lemire product with a 128-bit power of five
// for the rest, and an exact big-integer comparison for the rare number that lies too close to a
// halfway point for that product to tell.

#include <bit>
#include <compare>
#include <cstdint>
#include <string_view>

#include "extended.h"
#include "powers_of_five.h"

namespace zerft {

// m / 10^k correctly rounded to extended, for k in 0..27: every such quotient is normal.
inline Extended QuotientByPowerOfTen(std::uint64_t m, int k, bool negative) {
  if (m == 0) return Extended{0, 0, negative};
  const FivePowerReciprocal& r = kFivePowerReciprocals[k];
  const int shift = std::countl_zero(m);
  const std::uint64_t u = m << shift;
  // The top 128 of the 256 bits of u × R. The bits below them are left out, and R is a little
  // large; together that makes the product too large by less than 2^-126 of the quotient's last
  // place. That never matters: the quotient's fraction, in that place, is a multiple of 1/5^k
  // (5^k < 2^63), so it is 0 or lies at least 2^-63 away from 0, from 1 and from 1/2, where it
  // never lies exactly as 5^k is odd. So the bit after the quotient's 64 bits decides the rounding,
  // and there are no ties.
  const uint128 p0 = uint128{u} * r.words[0], p1 = uint128{u} * r.words[1];
  const uint128 p2 = uint128{u} * r.words[2];
  const uint128 top = p2 + ((p1 + (p0 >> 64)) >> 64);
  const auto high = static_cast<std::uint64_t>(top >> 64);
  const auto low = static_cast<std::uint64_t>(top);
  const int one = static_cast<int>(high >> 63);  // the product reaches 2^255
  const std::uint64_t quotient = one ? high : high << 1 | low >> 63;
  const std::uint64_t roundBit = (one ? low : low << 1) >> 63;
  std::uint64_t significand = quotient + roundBit;
  // m / 10^k = quotient × 2^(191 + one - r.shift - shift - k), before rounding.
  int unit = 191 + one - r.shift - shift - k;
  if (significand == 0) {  // rounded up out of 64 bits
    significand = std::uint64_t{1} << 63;
    ++unit;
  }
  return Extended{significand, static_cast<std::uint16_t>(unit + 63 + Extended::kBias), negative};
}

// A decimal number by its significant digits: the digits of `head` then those of `tail` (the
// integer and the fraction digits around the point, say), the first and the last of them not
// zero, times 10^power10.
struct DecimalDigits {
  std::string_view head;
  std::string_view tail;
  std::int64_t power10 = 0;
};

// The significant digits of the number that the digits `integer` "." `fraction` × 10^exponent
// spell: the zeros that lead into the fraction and those that end the integer are left out.
DecimalDigits SignificantDigits(std::string_view integer, std::string_view fraction,
                                std::int64_t exponent);

// The digits' value, with the sign, correctly rounded to extended; infinity when its magnitude
// reaches 2^16384. No digit at all is zero.
Extended RoundDecimal(const DecimalDigits& digits, bool negative);

// The digits' value against bits × 2^binaryExponent, in big integers: exact whenever that binary
// value has fewer than 12,000 significant decimal digits, as every extended value and every
// halfway point between two has (digits beyond the 12,000th count only as not all zero).
std::strong_ordering CompareExactly(const DecimalDigits& digits, uint128 bits,
                                    std::int64_t binaryExponent);

}  // namespace zerft
