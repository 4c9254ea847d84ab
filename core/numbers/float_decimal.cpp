#include "float_decimal.h"

#include <algorithm>
#include <compare>
#include <cstdint>
#include <string>

#include "big_integer.h"
#include "bit_copy.h"
#include "extended.h"

namespace zerft {

namespace {

// An IEEE binary format by its significand and its exponents (those of the top bit of a value).
struct BinaryFormat {
  int precision;      // significand bits, the integer bit included
  int minNormalLead;  // the exponent of the smallest normal value
  int maxLead;        // the exponent of the largest finite value, which is also the bias
};

constexpr BinaryFormat kDoubleFormat{53, -1022, 1023};
constexpr BinaryFormat kFloatFormat{24, -126, 127};

// The bits, but for the sign, of the value of `digits` rounded to `format`, given `value`, that
// value rounded to extended. Rounding the extended value once more gives the nearest value of the
// format unless it lies exactly halfway between two: extended keeps every such point of either
// format, and rounding to it is monotonic, so an exact value on one side of a halfway point gives
// an extended value on that side or on the point itself. Only on the point do the digits decide,
// compared with it exactly.
std::uint64_t RoundToFormat(const DecimalDigits& digits, const Extended& value,
                            const BinaryFormat& format) {
  const std::uint64_t infinity = static_cast<std::uint64_t>(2 * format.maxLead + 1)
                                 << (format.precision - 1);
  if (value.IsInfinite()) return infinity;
  // Zero, and the extended subnormals, far below half the smallest subnormal of either format.
  if (value.significand >> 63 == 0) return 0;
  const int unit = value.UnitExponent();
  const int lead = unit + 63;
  if (lead > format.maxLead) return infinity;
  // The place of the last bit that the format keeps, and how many of the 64 bits lie below it.
  const int keptUnit = std::max(lead, format.minNormalLead) - (format.precision - 1);
  const int dropped = keptUnit - unit;  // at least 64 - precision
  // Below half the smallest subnormal: the exact value is too, as that point is an extended value.
  if (dropped > 64) return 0;
  const uint128 significand = value.significand;
  const auto kept = static_cast<std::uint64_t>(significand >> dropped);
  const uint128 half = uint128{1} << (dropped - 1);
  const uint128 rest = significand & (2 * half - 1);
  bool up = rest > half;
  if (rest == half) {
    const std::strong_ordering order = CompareExactly(digits, value.significand, unit);
    up = order > 0 || (order == 0 && (kept & 1) != 0);
  }
  // The integer bit of a normal value lands on the exponent field, so a carry out of the
  // significand raises the exponent, up to the pattern of infinity; a subnormal has the field 0,
  // and a carry out of it makes the smallest normal.
  const std::uint64_t exponentField = lead >= format.minNormalLead
                                          ? static_cast<std::uint64_t>(lead + format.maxLead - 1)
                                                << (format.precision - 1)
                                          : 0;
  return std::min(exponentField + kept + std::uint64_t{up}, infinity);
}

// Whether `digits` (count of them, the first not zero) × 10^power10 reads back as `bits`.
bool ReadsBackAs(const char* digits, int count, int power10, std::uint32_t bits) {
  while (digits[count - 1] == '0') --count, ++power10;
  const DecimalDigits decimal{
      std::string_view(digits, static_cast<std::size_t>(count)), {}, power10};
  return BitCopy<std::uint32_t>(RoundDecimalToFloat(decimal, false)) == bits;
}

}  // namespace

double RoundDecimalToDouble(const DecimalDigits& digits, bool negative) {
  const std::uint64_t magnitude = RoundToFormat(digits, RoundDecimal(digits, false), kDoubleFormat);
  return BitCopy<double>(magnitude | std::uint64_t{negative} << 63);
}

float RoundDecimalToFloat(const DecimalDigits& digits, bool negative) {
  const std::uint64_t magnitude = RoundToFormat(digits, RoundDecimal(digits, false), kFloatFormat);
  return BitCopy<float>(static_cast<std::uint32_t>(magnitude) | std::uint32_t{negative} << 31);
}

ShortestDecimal ShortestFloatDecimal(float value) {
  const auto bits = BitCopy<std::uint32_t>(value);
  ShortestDecimal shortest;
  shortest.negative = bits >> 31 != 0;
  const std::uint32_t magnitude = bits & 0x7FFFFFFF;
  if (magnitude == 0) {
    shortest.digits[0] = '0';
    shortest.count = 1;
    return shortest;
  }
  // The exact value, mantissa × 2^exponent, in decimal digits: at most 39 of them for an integer,
  // mantissa × 5^-exponent digits with as many decimals for a fraction (at most 112).
  const std::uint32_t biased = magnitude >> 23;
  const std::uint64_t mantissa = (magnitude & 0x7FFFFF) | (biased != 0 ? 1u << 23 : 0u);
  const int exponent = static_cast<int>(std::max<std::uint32_t>(biased, 1)) - 150;
  BigInteger whole(uint128{mantissa} << std::max(exponent, 0));
  if (exponent < 0) whole.MultiplyByPowerOfFive(-exponent);
  const std::string exact = whole.ToDecimal();
  const int lastPower = std::min(exponent, 0);  // the power of ten of the last exact digit
  const int firstPower = static_cast<int>(exact.size()) - 1 + lastPower;

  // Of n digits, the two nearest to the value are its first n digits and the next n-digit number
  // up; the first n that gives one that reads back is the shortest. With nine, the nearer always
  // does, as they lie closer together than a float's halfway points.
  for (int n = 1;; ++n) {
    const auto length = static_cast<std::size_t>(n);
    if (exact.size() <= length) {  // the value itself
      shortest.count = static_cast<int>(exact.find_last_not_of('0') + 1);
      std::copy_n(exact.data(), shortest.count, shortest.digits);
      shortest.exponent = firstPower;
      return shortest;
    }
    char down[9];
    std::copy_n(exact.data(), n, down);
    char up[10];
    std::copy_n(down, n, up + 1);
    up[0] = '0';
    int k = n;
    while (up[k] == '9') up[k--] = '0';
    ++up[k];
    const bool carried = k == 0;  // up is 10^n
    const int power = firstPower - n + 1;
    const bool downBack = ReadsBackAs(down, n, power, magnitude);
    const bool upBack = ReadsBackAs(up + 1 - carried, n + carried, power, magnitude);
    if (!downBack && !upBack && n < 9) continue;
    // The digits after the first n against a half of the last one's place.
    const std::size_t firstNonZero = exact.find_first_not_of('0', length + 1);
    const int fromHalf = exact[length] != '5'                ? exact[length] - '5'
                         : firstNonZero == std::string::npos ? 0
                                                             : 1;
    const bool takeUp =
        !downBack || (upBack && (fromHalf > 0 || (fromHalf == 0 && (down[n - 1] - '0') % 2 != 0)));
    const char* const chosen = takeUp ? up + 1 - carried : down;
    const int chosenCount = takeUp ? n + carried : n;
    shortest.count = chosenCount;
    while (chosen[shortest.count - 1] == '0') --shortest.count;
    std::copy_n(chosen, shortest.count, shortest.digits);
    shortest.exponent = firstPower + (takeUp && carried);
    return shortest;
  }
}

}  // namespace zerft
