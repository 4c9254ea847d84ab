#include "number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>

#include "blanks.h"
#include "decimal_value.h"
#include "float_decimal.h"

namespace zerft {

namespace {

bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }

// Exponents are kept within this bound, far beyond any double, so that sums cannot overflow.
constexpr std::int64_t kExponentBound = 100'000'000;

// The pieces of a map number.
struct Decimal {
  bool negative = false;
  bool plus = false;  // a "+" sign
  std::string_view integer;
  std::string_view fraction;
  bool point = false;
  bool exponent = false;
  std::int64_t exponentValue = 0;
  std::string_view spelling;  // the number less the blanks around it
};

std::optional<Decimal> ParseDecimal(std::string_view text) {
  Decimal number;
  number.spelling = TrimWhiteSpace(text);
  const std::string_view s = number.spelling;
  std::size_t i = 0;
  if (i < s.size() && (s[i] == '-' || s[i] == '+')) {
    number.negative = s[i] == '-';
    number.plus = s[i] == '+';
    ++i;
  }
  const std::size_t integerStart = i;
  while (i < s.size() && IsDigit(s[i])) ++i;
  number.integer = s.substr(integerStart, i - integerStart);
  if (i < s.size() && s[i] == '.') {
    number.point = true;
    const std::size_t fractionStart = ++i;
    while (i < s.size() && IsDigit(s[i])) ++i;
    number.fraction = s.substr(fractionStart, i - fractionStart);
  }
  if (number.integer.empty() && number.fraction.empty()) return std::nullopt;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    number.exponent = true;
    ++i;
    bool negativeExponent = false;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) negativeExponent = s[i++] == '-';
    const std::size_t digitsStart = i;
    for (; i < s.size() && IsDigit(s[i]); ++i) {
      number.exponentValue = std::min(number.exponentValue * 10 + (s[i] - '0'), kExponentBound);
    }
    if (i == digitsStart) return std::nullopt;
    if (negativeExponent) number.exponentValue = -number.exponentValue;
  }
  if (i != s.size()) return std::nullopt;
  return number;
}

bool IsPlain(const Decimal& number) {
  return !number.plus && !number.exponent && !number.integer.empty() &&
         (!number.point || !number.fraction.empty());
}

// The number's digits, integer part then fraction, by index.
char DigitAt(const Decimal& number, std::size_t k) {
  return k < number.integer.size() ? number.integer[k] : number.fraction[k - number.integer.size()];
}

std::size_t DigitCount(const Decimal& number) {
  return number.integer.size() + number.fraction.size();
}

// Where the decimal point stands among the digits once the exponent is applied.
std::int64_t PointIndex(const Decimal& number) {
  return static_cast<std::int64_t>(number.integer.size()) + number.exponentValue;
}

// The index of the first digit other than "0", or the digit count.
std::size_t FirstSignificant(const Decimal& number) {
  std::size_t k = 0;
  while (k < DigitCount(number) && DigitAt(number, k) == '0') ++k;
  return k;
}

// The number's significant digits, for the number engine.
DecimalDigits DigitsOf(const Decimal& number) {
  return SignificantDigits(number.integer, number.fraction, number.exponentValue);
}

// The number's value as the nearest double; infinite beyond the double range, zero below it.
double DoubleValue(const Decimal& number) {
  return RoundDecimalToDouble(DigitsOf(number), number.negative);
}

// The whole value of the number, or the problem: kNotWhole for a fraction, kOutOfRange beyond
// 32 bits. Exact on the digits, so "1.0000000000000000001" has a fraction.
NumberProblem WholeValue(const Decimal& number, std::int64_t& value) {
  const auto count = static_cast<std::int64_t>(DigitCount(number));
  const std::int64_t point = PointIndex(number);
  // The digits from the point on must be zeros.
  for (std::int64_t k = std::max<std::int64_t>(point, 0); k < count; ++k) {
    if (DigitAt(number, static_cast<std::size_t>(k)) != '0') return NumberProblem::kNotWhole;
  }
  value = 0;
  const auto first = static_cast<std::int64_t>(FirstSignificant(number));
  if (first >= std::min(point, count)) return NumberProblem::kNone;  // zero
  if (point - first > 10) return NumberProblem::kOutOfRange;
  for (std::int64_t k = first; k < point; ++k) {
    value = value * 10 + (k < count ? DigitAt(number, static_cast<std::size_t>(k)) - '0' : 0);
  }
  if (number.negative) value = -value;
  if (value > INT32_MAX || value < INT32_MIN) return NumberProblem::kOutOfRange;
  return NumberProblem::kNone;
}

// Appends the shortest digits that read back as `value`, written without an exponent and with
// a point: 1.5e10 gives 15000000000.0, 1e-7 gives 0.0000001.
void AppendShortestPlain(std::string& out, float value) {
  const ShortestDecimal shortest = ShortestFloatDecimal(value);
  const std::string_view digits(shortest.digits, static_cast<std::size_t>(shortest.count));
  const int exponent = shortest.exponent;
  if (shortest.negative) out += '-';
  if (exponent < 0) {
    out += "0.";
    out.append(static_cast<std::size_t>(-exponent - 1), '0');
    out += digits;
    return;
  }
  const auto integerDigits = static_cast<std::size_t>(exponent) + 1;
  if (digits.size() <= integerDigits) {
    out += digits;
    out.append(integerDigits - digits.size(), '0');
    out += ".0";
  } else {
    out.append(digits, 0, integerDigits);
    out += '.';
    out.append(digits, integerDigits);
  }
}

}  // namespace

// The length of the plain decimal that `text` is, when it is one with at most 38 digits before
// its point and nothing around it (so that it is in the float range), else 0; `point` tells
// whether it has one. The spelling nearly every map uses, checked before any other.
std::size_t ShortPlainDecimal(std::string_view text, bool& point) {
  std::size_t i = !text.empty() && text[0] == '-' ? 1 : 0;
  const std::size_t digits = i;
  while (i < text.size() && IsDigit(text[i])) ++i;
  if (i == digits || i - digits > 38) return 0;
  point = i < text.size() && text[i] == '.';
  if (point) {
    const std::size_t fraction = ++i;
    while (i < text.size() && IsDigit(text[i])) ++i;
    if (i == fraction) return 0;
  }
  return i == text.size() ? i : 0;
}

NumberProblem AppendPawnFloat(std::string& out, std::string_view text) {
  bool point = false;
  if (ShortPlainDecimal(text, point) != 0) {
    out += text;
    if (!point) out += ".0";
    return NumberProblem::kNone;
  }
  const std::optional<Decimal> number = ParseDecimal(text);
  if (!number) return NumberProblem::kNotANumber;
  if (IsPlain(*number)) {
    // Up to 38 digits before the point cannot reach the largest float (about 3.4e38).
    const std::size_t significant =
        number->integer.size() -
        std::min(number->integer.find_first_not_of('0'), number->integer.size());
    if (significant > 38 && !std::isfinite(static_cast<float>(DoubleValue(*number)))) {
      return NumberProblem::kOutOfRange;
    }
    out += number->spelling;
    if (!number->point) out += ".0";
    return NumberProblem::kNone;
  }
  // Below the smallest float a value becomes zero with its sign.
  const float value = RoundDecimalToFloat(DigitsOf(*number), number->negative);
  if (std::isinf(value)) return NumberProblem::kOutOfRange;
  AppendShortestPlain(out, value);
  return NumberProblem::kNone;
}

NumberProblem AppendPawnInteger(std::string& out, std::string_view text) {
  bool point = false;
  // Nine digits at most are within 32 bits whatever they are.
  if (const std::size_t length = ShortPlainDecimal(text, point);
      length != 0 && !point && length - (text[0] == '-') <= 9) {
    out += text;
    return NumberProblem::kNone;
  }
  const std::optional<Decimal> number = ParseDecimal(text);
  if (!number) return NumberProblem::kNotANumber;
  std::int64_t value = 0;
  if (const NumberProblem problem = WholeValue(*number, value); problem != NumberProblem::kNone) {
    return problem;
  }
  if (!number->plus && !number->point && !number->exponent) {
    out += number->spelling;
  } else {
    char buffer[24];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, written.ptr);
  }
  return NumberProblem::kNone;
}

std::optional<double> MapNumberValue(std::string_view text) {
  const std::optional<Decimal> number = ParseDecimal(text);
  if (!number) return std::nullopt;
  return DoubleValue(*number);
}

std::optional<long> MapIntegerValue(std::string_view text) {
  // Most integers are plain digits, fewer than ten: their value needs no parse.
  text = TrimWhiteSpace(text);
  const std::size_t sign = !text.empty() && text[0] == '-' ? 1 : 0;
  if (text.size() > sign && text.size() - sign <= 9 &&
      std::all_of(text.begin() + static_cast<std::ptrdiff_t>(sign), text.end(), IsDigit)) {
    long value = 0;
    for (std::size_t k = sign; k < text.size(); ++k) value = value * 10 + (text[k] - '0');
    return sign != 0 ? -value : value;
  }
  const std::optional<Decimal> number = ParseDecimal(text);
  std::int64_t value = 0;
  if (!number || WholeValue(*number, value) != NumberProblem::kNone) return std::nullopt;
  return static_cast<long>(value);
}

bool ColourValues(std::string_view text, std::vector<long>& values) {
  values.clear();
  auto separates = [](char ch) { return ch == ',' || IsWhiteSpace(ch); };
  for (std::size_t at = 0;;) {
    while (at < text.size() && separates(text[at])) ++at;
    if (at == text.size()) return true;
    const std::size_t start = at;
    while (at < text.size() && !separates(text[at])) ++at;
    const std::optional<long> value = MapIntegerValue(text.substr(start, at - start));
    if (!value) return false;
    values.push_back(*value);
  }
}

bool IsPawnIntegerLiteral(std::string_view text) {
  const char* at = text.data();
  const char* const end = at + text.size();
  if (at != end && *at == '-') ++at;
  if (at == end) return false;
  for (; at != end; ++at) {
    if (!IsDigit(*at)) return false;
  }
  return true;
}

bool IsPawnNumberLiteral(std::string_view text) {
  const char* at = text.data();
  const char* const end = at + text.size();
  // Passes digits; false when there are none.
  auto digits = [&end](const char*& p) {
    const char* const start = p;
    while (p != end && IsDigit(*p)) ++p;
    return p != start;
  };
  if (at != end && *at == '-') ++at;
  if (!digits(at)) return false;
  if (at != end && *at == '.' && !digits(++at)) return false;
  if (at != end && (*at == 'e' || *at == 'E')) {
    ++at;
    if (at != end && (*at == '-' || *at == '+')) ++at;
    if (!digits(at)) return false;
  }
  return at == end;
}

}  // namespace zerft
