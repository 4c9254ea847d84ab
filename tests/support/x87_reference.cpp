// The number reading and angle scaling that Zerft had before its integer engine: x87 long double
// arithmetic and glibc's strtold_l, kept word for word as the reference that the engine is
// checked against, and as the other side of the number benchmark (only ScaleAngle's last step is
// split out as ScaleValue). It exists only where long double is the x87 extended format and the C
// library is glibc.
#include "x87_reference.h"

#if ZERFT_X87_REFERENCE

#include <locale.h>
#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "errors.h"

namespace zerft::x87 {

namespace {

bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }

// A number as its syntax gives it: significant digits and a power of ten.
struct DecimalParts {
  bool isNumber = false;
  bool negative = false;
  std::string_view integerDigits;
  std::string_view fractionDigits;
  int exponent = 0;  // the written exponent, at most 4 digits after leading zeros
};

DecimalParts Parse(std::string_view text) {
  DecimalParts parts;
  std::size_t i = 0;
  const std::size_t n = text.size();
  while (i < n && text[i] == ' ') ++i;
  if (i < n && (text[i] == '+' || text[i] == '-')) parts.negative = text[i++] == '-';
  std::size_t start = i;
  while (i < n && IsDigit(text[i])) ++i;
  parts.integerDigits = text.substr(start, i - start);
  bool tookPoint = false;
  if (i < n && (text[i] == '.' || text[i] == ',')) {
    tookPoint = true;
    start = ++i;
    while (i < n && IsDigit(text[i])) ++i;
    parts.fractionDigits = text.substr(start, i - start);
  }
  if (parts.integerDigits.empty() && !tookPoint) return parts;
  if (i < n && (text[i] == 'E' || text[i] == 'e')) {
    ++i;
    bool negativeExponent = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) negativeExponent = text[i++] == '-';
    int value = 0;
    while (i < n && IsDigit(text[i]) && value < 500) value = value * 10 + (text[i++] - '0');
    parts.exponent = negativeExponent ? -value : value;
  }
  while (i < n && text[i] == ' ') ++i;
  parts.isNumber = i == n;
  return parts;
}

constexpr int kFastExponentLimit = 27;

// 10^k for k = 0..27: all exact in extended, as 5^27 < 2^64.
constexpr long double PowerOfTen(int k) {
  long double p = 1.0L;
  for (int i = 0; i < k; ++i) p *= 10.0L;
  return p;
}

struct PowersOfTen {
  long double values[kFastExponentLimit + 1];
  constexpr PowersOfTen() : values() {
    for (int k = 0; k <= kFastExponentLimit; ++k) values[k] = PowerOfTen(k);
  }
};
constexpr PowersOfTen kPowers;

// More significant digits than any halfway point between two extended values has (the exact
// decimal of such a point has fewer than 11,600); digits beyond are folded into one sticky digit.
constexpr std::size_t kMaxDigits = 12000;

locale_t CLocale() {
  static locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  return locale;
}

// Correctly rounded magnitude of digits × 10^power10, by the C library's conversion in the C
// locale; NaN when it reaches the end of the extended range.
long double SlowMagnitude(std::string_view digits, std::int64_t power10) {
  std::string text;
  if (digits.size() > kMaxDigits) {
    bool sticky = digits.substr(kMaxDigits).find_first_not_of('0') != std::string_view::npos;
    power10 += static_cast<std::int64_t>(digits.size() - kMaxDigits);
    digits = digits.substr(0, kMaxDigits);
    text.assign(digits);
    if (sticky) {
      text += '1';
      power10 -= 1;
    }
  } else {
    text.assign(digits);
  }
  text += 'e';
  text += std::to_string(power10);
  errno = 0;
  long double value = strtold_l(text.c_str(), nullptr, CLocale());
  if (std::isinf(value)) return NAN;
  return value;
}

// Any text: the syntax read in full, digits of any number, exponents to the end of the range.
long double ReadDecimalGeneral(std::string_view text) {
  DecimalParts parts = Parse(text);
  if (!parts.isNumber) return 0.0L;

  // The digits as one run: integer digits then fraction digits, less leading and trailing zeros.
  std::string joined;
  std::string_view digits;
  if (parts.fractionDigits.empty()) {
    digits = parts.integerDigits;
  } else if (parts.integerDigits.find_first_not_of('0') == std::string_view::npos) {
    digits = parts.fractionDigits;
  } else {
    joined.reserve(parts.integerDigits.size() + parts.fractionDigits.size());
    joined.append(parts.integerDigits).append(parts.fractionDigits);
    digits = joined;
  }
  std::int64_t power10 = parts.exponent - static_cast<std::int64_t>(parts.fractionDigits.size());
  std::size_t first = digits.find_first_not_of('0');
  long double magnitude = 0.0L;
  if (first != std::string_view::npos) {
    std::size_t last = digits.find_last_not_of('0');
    power10 += static_cast<std::int64_t>(digits.size() - 1 - last);
    digits = digits.substr(first, last + 1 - first);
    const auto count = static_cast<std::int64_t>(digits.size());
    if (count <= 19 && power10 >= -kFastExponentLimit && power10 <= kFastExponentLimit) {
      std::uint64_t mantissa = 0;
      for (char ch : digits) mantissa = mantissa * 10 + static_cast<std::uint64_t>(ch - '0');
      // One rounding: the mantissa and the power of ten are both exact in extended.
      const long double m = static_cast<long double>(mantissa);
      magnitude = power10 >= 0 ? m * kPowers.values[power10] : m / kPowers.values[-power10];
    } else if (power10 + count > 4934) {
      return 0.0L;  // at least 10^4934: beyond the extended range
    } else if (power10 + count < -4952) {
      magnitude = 0.0L;  // below half the smallest subnormal (about 3.6e-4951)
    } else {
      magnitude = SlowMagnitude(digits, power10);
      if (std::isnan(magnitude)) return 0.0L;
    }
  }
  return parts.negative ? -magnitude : magnitude;
}

}  // namespace

namespace {

constexpr std::uint64_t kPowersOfTen64[] = {1,      10,      100,      1000,     10000,
                                            100000, 1000000, 10000000, 100000000};

// The number of digit bytes at the start of an 8-byte little-endian word.
int LeadingDigitCount(std::uint64_t word) {
  const std::uint64_t values = word ^ 0x3030303030303030u;  // a digit's byte becomes 0..9
  // Bytes above 9 show a high nibble here; a carry can only come out of a byte that is no digit,
  // and it goes to later bytes, past the first one that counts.
  const std::uint64_t others = (values | (values + 0x0606060606060606u)) & 0xF0F0F0F0F0F0F0F0u;
  return others ? __builtin_ctzll(others) >> 3 : 8;
}

// The value of the first `count` (1..8) digits of an 8-byte little-endian word.
std::uint64_t LeadingDigitsValue(std::uint64_t word, int count) {
  std::uint64_t digits = (word ^ 0x3030303030303030u) << (8 * (8 - count));
  digits = (digits * 2561) >> 8;
  digits = ((digits & 0x00FF00FF00FF00FFu) * 6553601) >> 16;
  return ((digits & 0x0000FFFF0000FFFFu) * 42949672960001u) >> 32;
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
    mantissa = mantissa * kPowersOfTen64[count] + LeadingDigitsValue(word, count);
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

}  // namespace

long double ReadDecimal(std::string_view text, const char* readableEnd) {
  // One pass for the common text: blanks, sign, at most 19 digits with at most one point and 27
  // decimals, no exponent. Anything else goes to the general reading, which gives the same value
  // for these texts too.
  if (text.empty()) return 0.0L;  // no number; its data may not even point into the input
  const char* p = text.data();
  const char* const end = p + text.size();
  if (readableEnd < end) readableEnd = end;
  while (p < end && *p == ' ') ++p;
  // Signs come in both kinds at random: taken and applied without a branch.
  const bool negative = p < end && *p == '-';
  p += p < end && (*p == '-' || *p == '+');
  std::uint64_t mantissa = 0;
  int digits = TakeDigits(p, end, readableEnd, mantissa);
  bool tookAny = digits > 0;
  int fraction = 0;
  if (p < end && (*p == '.' || *p == ',')) {
    ++p;
    tookAny = true;
    fraction = TakeDigits(p, end, readableEnd, mantissa);
    digits += fraction;
  }
  while (p < end && *p == ' ') ++p;
  if (p != end || !tookAny || digits > 19 || fraction > kFastExponentLimit) {
    return ReadDecimalGeneral(text);
  }
  const long double m = static_cast<long double>(mantissa);
  // Dividing by 10^0 = 1 is exact, and so is multiplying by -1 (-0 included).
  constexpr long double kSigns[2] = {1.0L, -1.0L};
  return m / kPowers.values[fraction] * kSigns[negative];
}

std::optional<float> ScaleValue(long double value, long double factor) {
  // The halfway point between the largest finite single and 2^128 rounds up to 2^128.
  constexpr long double kSingleOverflow = 0x1.ffffffp127L;
  const long double product = value * factor;
  if (!(std::fabs(product) < kSingleOverflow)) return std::nullopt;
  return static_cast<float>(product);
}

float ScaleAngle(std::string_view text, long double factor, const char* readableEnd) {
  const std::optional<float> scaled = ScaleValue(ReadDecimal(text, readableEnd), factor);
  if (!scaled) throw EOverflow();
  return *scaled;
}

}  // namespace zerft::x87

#endif
