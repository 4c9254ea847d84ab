#include "decimal_value.h"

#include <algorithm>
#include <compare>

#include "big_integer.h"

namespace zerft {

namespace {

// The decimal exponent range outside which no number needs a look at its digits: from 10^4933
// on (about 10^4932 × 8.4) a magnitude is beyond 2^16384, below 10^-4952 it is under half the
// smallest subnormal, 2^-16446 (about 1.8 × 10^-4951).
constexpr std::int64_t kBeyondRange = 4934;
constexpr std::int64_t kBelowRange = -4951;

// The digits that fit one 128-bit number: 10^38 < 2^127.
constexpr std::int64_t kProductDigits = 38;

// More significant digits than any halfway point between two extended values has (the exact
// decimal of such a point has at most about 11,520); further digits count only as not all zero.
constexpr std::int64_t kMaxExactDigits = 12000;

// The first `count` digits (at most 38) as a number: nineteen in one word, the rest in another.
uint128 LeadingValue(const DecimalDigits& digits, std::int64_t count) {
  std::uint64_t high = 0, low = 0;
  std::int64_t taken = 0;
  for (std::string_view part : {digits.head, digits.tail}) {
    for (std::size_t i = 0; i < part.size() && taken < count; ++i, ++taken) {
      const auto digit = static_cast<std::uint64_t>(part[i] - '0');
      if (taken < 19) {
        high = high * 10 + digit;
      } else {
        low = low * 10 + digit;
      }
    }
  }
  if (taken <= 19) return high;
  return uint128{high} * kPowersOfTen[taken - 19] + low;
}

struct Product256 {
  uint128 high;
  uint128 low;
};

Product256 FullProduct(uint128 a, uint128 b) {
  const auto a0 = static_cast<std::uint64_t>(a), a1 = static_cast<std::uint64_t>(a >> 64);
  const auto b0 = static_cast<std::uint64_t>(b), b1 = static_cast<std::uint64_t>(b >> 64);
  const uint128 p00 = uint128{a0} * b0, p01 = uint128{a0} * b1;
  const uint128 p10 = uint128{a1} * b0, p11 = uint128{a1} * b1;
  const uint128 middle =
      (p00 >> 64) + static_cast<std::uint64_t>(p01) + static_cast<std::uint64_t>(p10);
  return {p11 + (p01 >> 64) + (p10 >> 64) + (middle >> 64),
          middle << 64 | static_cast<std::uint64_t>(p00)};
}

int LeadingZeros(uint128 value) {
  const auto high = static_cast<std::uint64_t>(value >> 64);
  return high ? std::countl_zero(high) : 64 + std::countl_zero(static_cast<std::uint64_t>(value));
}

// Whether bits from..to of value (to ≥ from, to ≤ 127) are all ones.
bool AllOnes(uint128 value, int from, int to) {
  const uint128 mask = (uint128{1} << (to - from + 1)) - 1;
  return ((value >> from) & mask) == mask;
}

}  // namespace

std::strong_ordering CompareExactly(const DecimalDigits& digits, uint128 bits,
                                    std::int64_t binaryExponent) {
  const auto count = static_cast<std::int64_t>(digits.head.size() + digits.tail.size());
  const std::int64_t kept = std::min(count, kMaxExactDigits);
  BigInteger value;
  const std::size_t fromHead = std::min(digits.head.size(), static_cast<std::size_t>(kept));
  value.AppendDigits(digits.head.substr(0, fromHead));
  value.AppendDigits(digits.tail.substr(0, static_cast<std::size_t>(kept) - fromHead));
  std::int64_t power10 = digits.power10 + count - kept;
  if (count > kept) {  // the last digit is not zero, so the ones left out are not all zero
    value.MultiplyAdd(10, 1);
    power10 -= 1;
  }
  BigInteger point(bits);
  // value × 5^power10 × 2^power10 against point × 2^binaryExponent
  if (power10 >= 0) {
    value.MultiplyByPowerOfFive(power10);
  } else {
    point.MultiplyByPowerOfFive(-power10);
  }
  if (power10 > binaryExponent) {
    value.ShiftLeft(power10 - binaryExponent);
  } else {
    point.ShiftLeft(binaryExponent - power10);
  }
  return value <=> point;
}

DecimalDigits SignificantDigits(std::string_view integer, std::string_view fraction,
                                std::int64_t exponent) {
  // Leading zeros may run on into the fraction, trailing zeros back into the integer digits.
  DecimalDigits digits;
  digits.power10 = exponent - static_cast<std::int64_t>(fraction.size());
  const std::size_t firstInteger = integer.find_first_not_of('0');
  if (firstInteger == std::string_view::npos) {
    integer = {};
    fraction.remove_prefix(std::min(fraction.find_first_not_of('0'), fraction.size()));
  } else {
    integer.remove_prefix(firstInteger);
  }
  const std::size_t lastFraction = fraction.find_last_not_of('0');
  digits.power10 += static_cast<std::int64_t>(fraction.size()) -
                    static_cast<std::int64_t>(lastFraction + 1);  // npos + 1 is 0
  fraction = fraction.substr(0, lastFraction + 1);
  if (fraction.empty()) {
    const std::size_t lastInteger = integer.find_last_not_of('0');
    digits.power10 +=
        static_cast<std::int64_t>(integer.size()) - static_cast<std::int64_t>(lastInteger + 1);
    integer = integer.substr(0, lastInteger + 1);
  }
  digits.head = integer;
  digits.tail = fraction;
  return digits;
}

Extended RoundDecimal(const DecimalDigits& digits, bool negative) {
  const auto count = static_cast<std::int64_t>(digits.head.size() + digits.tail.size());
  const Extended zero{0, 0, negative};
  if (count == 0) return zero;
  const std::int64_t magnitude = digits.power10 + count;  // value < 10^magnitude
  if (magnitude > kBeyondRange) return Extended::Infinity(negative);
  if (magnitude < kBelowRange) return zero;

  if (count <= 19 && digits.power10 >= -kLargestExactFivePower &&
      digits.power10 <= kLargestExactFivePower) {
    const auto m = static_cast<std::uint64_t>(LeadingValue(digits, count));
    const int power10 = static_cast<int>(digits.power10);
    if (power10 < 0) return QuotientByPowerOfTen(m, -power10, negative);
    return RoundToExtended(negative, uint128{m} * kPowersOfFive[power10], power10, false);
  }

  // Eisel–Lemire: w × 10^q (w the first 38 digits at most) as w × 5^q × 2^q, with 5^q from the
  // table, truncated to 128 bits.
  const std::int64_t taken = std::min(count, kProductDigits);
  const uint128 w = LeadingValue(digits, taken);
  const bool truncated = count > taken;
  const int q = static_cast<int>(magnitude - taken);
  const int shift = LeadingZeros(w);
  const FivePower& power = PowerOfFive(q);
  const auto [high, low] = FullProduct(w << shift, power.value);
  const int exponent = 128 + power.exponent + q - shift;  // the value is about high × 2^exponent
  // With all digits and an exact power, the product is the value itself.
  if (!truncated && q >= 0 && q <= 55) return RoundToExtended(negative, high, exponent, low != 0);

  // Otherwise the value exceeds high:low, by less than 2^134 (below 2^6 in units of high): from
  // the left-out digits, at most 2^5 × 5^q's 128 bits, and from the truncated power, less than
  // the shifted w. A carry from that reaches the rounding bit only when the bits between are all
  // ones; below a rounding bit of 1 the result is the value above either way. An exact value (a
  // halfway point or a representable one, possible with a 5^q that divides w) shows in high:low
  // from just below, in the same two patterns.
  const int dropped = ExtendedDroppedBits(high, exponent);
  const bool roundBit = dropped <= 128 && ((high >> (dropped - 1)) & 1) != 0;
  if (roundBit || dropped > 129 || !AllOnes(high, 6, dropped - 2)) {
    return RoundToExtended(negative, high, exponent, true);
  }
  // Within 2^-57 ulp of the halfway point above `below`: the digits decide, compared exactly.
  const uint128 below = dropped >= 128 ? 0 : high >> dropped;
  const std::strong_ordering order = CompareExactly(digits, 2 * below + 1, exponent + dropped - 1);
  const bool up = order > 0 || (order == 0 && (below & 1) != 0);
  return RoundToExtended(negative, below + up, exponent + dropped, false);
}

}  // namespace zerft
