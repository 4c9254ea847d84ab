#pragma once
// Texts for checking number reading and angle scaling against the x87 reference: plain angles,
// random syntax, short numbers with any exponent, and above all decimals at and next to the
// halfway points between neighbouring extended values (also among the subnormals and at 2^16384),
// and next to the values whose product with a factor lies on a halfway point between singles.

#include <cstdint>
#include <random>
#include <string>

#include "extended.h"
#include "x87_reference.h"

namespace zerft {

// The exact decimal of bits × 2^exponent: its digits (no leading or trailing zeros; empty for
// zero) times 10^power10.
struct ExactDecimal {
  std::string digits;
  std::int64_t power10 = 0;
};
ExactDecimal ExactDecimalOf(uint128 bits, int exponent);

#if ZERFT_X87_REFERENCE
class NumberCases {
 public:
  explicit NumberCases(std::uint64_t seed) : random_(seed) {}
  std::string Next();

 private:
  std::string RealisticAngle();
  std::string RandomSyntax();
  std::string ShortNumber(int minExponent, int maxExponent);
  std::string NearHalfway(int minLead, int maxLead);
  std::string NearSubnormalHalfway();
  std::string NearEndOfRange();
  std::string NearSingleHalfway();
  // The text of a decimal close to `exact`: itself, cut to some length, or one unit of its last
  // digit away, written in one of the forms that ReadDecimal reads.
  std::string Around(ExactDecimal exact);

  int Uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
  std::mt19937_64 random_;
};
#endif

}  // namespace zerft
