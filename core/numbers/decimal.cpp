#include "decimal.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>

#include "decimal_value.h"
#include "errors.h"
#include "powers_of_five.h"
#include "short_decimal.h"

namespace zerft {

static_assert(std::endian::native == std::endian::little,
              "digits are read eight at a time as little-endian words");

namespace {

bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }

// Out of line, so that the common path of ScaleAngle carries no exception code.
[[noreturn, gnu::noinline, gnu::cold]] void ThrowOverflow() { throw EOverflow(); }

// Any text: the syntax read in full, digits of any number, exponents to the end of the range.
[[gnu::noinline]] Extended ReadDecimalGeneral(std::string_view text) {
  std::size_t i = 0;
  const std::size_t n = text.size();
  while (i < n && text[i] == ' ') ++i;
  bool negative = false;
  if (i < n && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  std::size_t start = i;
  while (i < n && IsDigit(text[i])) ++i;
  std::string_view integerDigits = text.substr(start, i - start);
  std::string_view fractionDigits;
  bool tookPoint = false;
  if (i < n && (text[i] == '.' || text[i] == ',')) {
    tookPoint = true;
    start = ++i;
    while (i < n && IsDigit(text[i])) ++i;
    fractionDigits = text.substr(start, i - start);
  }
  if (integerDigits.empty() && !tookPoint) return Extended{};
  int exponent = 0;
  if (i < n && (text[i] == 'E' || text[i] == 'e')) {
    ++i;
    bool negativeExponent = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) negativeExponent = text[i++] == '-';
    while (i < n && IsDigit(text[i]) && exponent < 500)
      exponent = exponent * 10 + (text[i++] - '0');
    if (negativeExponent) exponent = -exponent;
  }
  while (i < n && text[i] == ' ') ++i;
  if (i != n) return Extended{};

  const DecimalDigits digits = SignificantDigits(integerDigits, fractionDigits, exponent);
  const Extended value = RoundDecimal(digits, negative);
  return value.IsInfinite() ? Extended{} : value;  // reaching 2^16384, the text is not a number
}

// The number of digit bytes at the start of an 8-byte little-endian word.
int LeadingDigitCount(std::uint64_t word) {
  const std::uint64_t values = word ^ 0x3030303030303030u;  // a digit's byte becomes 0..9
  // Bytes above 9 show a high nibble here; a carry can only come out of a byte that is no digit,
  // and it goes to later bytes, past the first one that counts.
  const std::uint64_t others = (values | (values + 0x0606060606060606u)) & 0xF0F0F0F0F0F0F0F0u;
  return others ? std::countr_zero(others) >> 3 : 8;
}

// The number that eight digit values (0..9, one a byte) make, the first in the lowest byte.
std::uint64_t EightDigitsValue(std::uint64_t digits) {
  digits = (digits * 2561) >> 8;
  digits = ((digits & 0x00FF00FF00FF00FFu) * 6553601) >> 16;
  return ((digits & 0x0000FFFF0000FFFFu) * 42949672960001u) >> 32;
}

// The value of the first `count` (1..8) digits of an 8-byte little-endian word.
std::uint64_t LeadingDigitsValue(std::uint64_t word, int count) {
  return EightDigitsValue((word ^ 0x3030303030303030u) << (8 * (8 - count)));
}

// Takes the digits at p, 8 bytes a step while 8 bytes may be read, into `mantissa`; gives the
// number taken, or more than 19 when there are more than the fast reading takes. Stops at `end`
// or at the first byte that is no digit.
[[gnu::always_inline]] inline int TakeDigits(const char*& p, const char* end,
                                             const char* readableEnd, std::uint64_t& mantissa) {
  int taken = 0;
  while (readableEnd - p >= 8) {
    std::uint64_t word;
    std::memcpy(&word, p, 8);
    int count = LeadingDigitCount(word);
    if (count > end - p) count = static_cast<int>(end - p);
    if (count == 0) return taken;
    taken += count;
    if (taken > 19) return taken;
    mantissa = mantissa * kPowersOfTen[count] + LeadingDigitsValue(word, count);
    p += count;
    if (count < 8) return taken;
  }
  for (; p < end; ++p) {
    const unsigned digit = static_cast<unsigned char>(*p) - static_cast<unsigned>('0');
    if (digit >= 10) break;
    if (++taken > 19) return taken;
    mantissa = mantissa * 10 + digit;
  }
  return taken;
}

// Takes an exponent of at most three digits after "E" or "e" at p, with its sign: what the
// general reading takes there too, as its digits are read while their value is below 500. More
// digits are left at p, so the text goes the general way.
[[gnu::always_inline]] inline int TakeShortExponent(const char*& p, const char* end) {
  ++p;
  bool negative = false;
  if (p < end && (*p == '+' || *p == '-')) negative = *p++ == '-';
  int exponent = 0;
  for (int taken = 0; taken < 3 && p < end; ++taken, ++p) {
    const unsigned digit = static_cast<unsigned char>(*p) - static_cast<unsigned>('0');
    if (digit >= 10) break;
    exponent = exponent * 10 + static_cast<int>(digit);
  }
  return negative ? -exponent : exponent;
}

// Moves a decimal exponent into m / 10^k, keeping k within 0..27: false when it cannot (m × 10^-k
// beyond 64 bits, or k too large), and the text goes the general way.
inline bool ApplyExponent(ShortDecimal& d, int exponent) {
  const int k = d.k - exponent;
  if (d.m == 0) {
    d.k = 0;
  } else if (k < 0) {
    if (-k >= static_cast<int>(kPowersOfTen.size())) return false;
    const uint128 product = uint128{d.m} * kPowersOfTen[static_cast<std::size_t>(-k)];
    if ((product >> 64) != 0) return false;
    d.m = static_cast<std::uint64_t>(product);
    d.k = 0;
  } else {
    if (k > kLargestExactFivePower) return false;
    d.k = k;
  }
  return true;
}

// Reads the common text in one pass: blanks, sign, at most 19 digits with at most one point and
// 27 decimals, an exponent of at most three digits that keeps the value m / 10^k with m < 2^64 and
// k in 0..27, blanks. Empty for any other text, which the general reading takes (and which gives
// the same value for these texts too).
[[gnu::always_inline]] inline std::optional<ShortDecimal> ReadShortDecimal(
    std::string_view text, const char* readableEnd) {
  if (text.empty()) return std::nullopt;  // its data may not even point into the input
  const char* p = text.data();
  const char* const end = p + text.size();
  if (readableEnd == nullptr || readableEnd < end) readableEnd = end;
  ShortDecimal result;
  result.negative = TakeBlanksAndSign(p, end);
#if defined(__SSE2__)
  if (ReadSixteenBytes(p, end, readableEnd, result)) return result;
#endif
  int digits = TakeDigits(p, end, readableEnd, result.m);
  bool tookAny = digits > 0;
  if (p < end && (*p == '.' || *p == ',')) {
    ++p;
    tookAny = true;
    result.k = TakeDigits(p, end, readableEnd, result.m);
    digits += result.k;
  }
  const int exponent = p < end && (*p == 'e' || *p == 'E') ? TakeShortExponent(p, end) : 0;
  while (p < end && *p == ' ') ++p;
  if (p != end || !tookAny || digits > 19 || !ApplyExponent(result, exponent)) {
    return std::nullopt;
  }
  return result;
}

[[gnu::always_inline]] inline Extended ReadDecimalInline(std::string_view text,
                                                         const char* readableEnd) {
  if (const std::optional<ShortDecimal> d = ReadShortDecimal(text, readableEnd)) {
    return QuotientByPowerOfTen(d->m, d->k, d->negative);
  }
  return ReadDecimalGeneral(text);
}

}  // namespace

Extended ReadDecimal(std::string_view text, const char* readableEnd) {
  return ReadDecimalInline(text, readableEnd);
}

namespace decimal_detail {

// ScaleAngle for the texts that the quick reading leaves: the one-pass reading and the one product
// where they apply, else the decimal and the product rounded to extended in turn, then the
// product to single.
float ScaleAngleFully(std::string_view text, Extended factor, const char* readableEnd,
                      const FactorPowers* powers) {
  const std::optional<ShortDecimal> d = ReadShortDecimal(text, readableEnd);
  if (d && powers != nullptr) {
    if (const std::optional<float> single = ScaleShortDecimal(d->m, d->k, d->negative, *powers)) {
      return *single;
    }
  }
  const Extended value =
      d ? QuotientByPowerOfTen(d->m, d->k, d->negative) : ReadDecimalGeneral(text);
  const std::optional<float> single = RoundToSingle(Multiply(value, factor));
  if (!single) [[unlikely]]
    ThrowOverflow();
  return *single;
}

}  // namespace decimal_detail

}  // namespace zerft
