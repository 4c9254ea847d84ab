#include "decimal.h"

#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <locale.h>
#include <string>

#include "errors.h"

namespace zerft {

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
  std::int64_t power10 =
      parts.exponent - static_cast<std::int64_t>(parts.fractionDigits.size());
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

long double ReadDecimal(std::string_view text) {
  // One pass for the common text: blanks, sign, at most 19 significant digits with at most one
  // point and 27 decimals, no exponent. Anything else goes to the general reading, which gives
  // the same value for these texts too.
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const unsigned char* const end = p + text.size();
  while (p < end && *p == ' ') ++p;
  bool negative = false;
  if (p < end && (*p == '+' || *p == '-')) negative = *p++ == '-';
  constexpr std::uint64_t kNineteenDigits = 1000000000000000000u;  // a 20th digit would not fit
  std::uint64_t mantissa = 0;
  const unsigned char* const start = p;
  const unsigned char* point = nullptr;
  // Digits and the one decimal point in a single loop: one unforeseen exit a number.
  for (; p < end; ++p) {
    const unsigned digit = static_cast<unsigned>(*p) - '0';
    if (digit < 10) {
      if (mantissa >= kNineteenDigits) return ReadDecimalGeneral(text);
      mantissa = mantissa * 10 + digit;
    } else if ((*p == '.' || *p == ',') && point == nullptr) {
      point = p;
    } else {
      break;
    }
  }
  const bool tookAny = p != start;
  const std::ptrdiff_t fraction = point ? p - point - 1 : 0;
  while (p < end && *p == ' ') ++p;
  if (p != end || !tookAny || fraction > kFastExponentLimit) return ReadDecimalGeneral(text);
  const long double m = static_cast<long double>(mantissa);
  const long double magnitude = fraction ? m / kPowers.values[fraction] : m;
  return negative ? -magnitude : magnitude;
}

float ScaleAngle(std::string_view text, long double factor) {
  // The halfway point between the largest finite single and 2^128 rounds up to 2^128.
  constexpr long double kSingleOverflow = 0x1.ffffffp127L;
  const long double product = ReadDecimal(text) * factor;
  if (!(std::fabs(product) < kSingleOverflow)) throw EOverflow();
  return static_cast<float>(product);
}

}  // namespace zerft
