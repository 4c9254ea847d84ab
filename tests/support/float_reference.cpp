#include "float_reference.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "big_integer.h"
#include "bit_copy.h"
#include "blanks.h"
#include "decimal_value.h"

namespace zerft {

#if ZERFT_FLOAT_REFERENCE
namespace former {

namespace {

// From here to AppendPawnFloat: number_text.cpp as it was before the number engine took over
// its floating-point reading and printing.

bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }

constexpr std::int64_t kExponentBound = 100'000'000;

struct Decimal {
  bool negative = false;
  bool plus = false;
  std::string_view integer;
  std::string_view fraction;
  bool point = false;
  bool exponent = false;
  std::int64_t exponentValue = 0;
  std::string_view spelling;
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

std::string_view WithoutPlus(const Decimal& number) {
  return number.plus ? number.spelling.substr(1) : number.spelling;
}

char DigitAt(const Decimal& number, std::size_t k) {
  return k < number.integer.size() ? number.integer[k] : number.fraction[k - number.integer.size()];
}

std::size_t DigitCount(const Decimal& number) {
  return number.integer.size() + number.fraction.size();
}

std::int64_t PointIndex(const Decimal& number) {
  return static_cast<std::int64_t>(number.integer.size()) + number.exponentValue;
}

std::size_t FirstSignificant(const Decimal& number) {
  std::size_t k = 0;
  while (k < DigitCount(number) && DigitAt(number, k) == '0') ++k;
  return k;
}

double DoubleValue(const Decimal& number) {
  const std::string_view s = WithoutPlus(number);
  double value = 0;
  const auto result = std::from_chars(s.data(), s.data() + s.size(), value);
  if (result.ec == std::errc::result_out_of_range) {
    const bool large = PointIndex(number) > static_cast<std::int64_t>(FirstSignificant(number));
    value = large ? HUGE_VAL : 0.0;
    if (number.negative) value = -value;
  }
  return value;
}

void AppendShortestPlain(std::string& out, float value) {
  char buffer[32];
  const auto written =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
  const std::string_view text(buffer, static_cast<std::size_t>(written.ptr - buffer));
  const std::size_t e = text.find('e');
  int exponent = 0;
  std::from_chars(text.data() + e + (text[e + 1] == '+' ? 2 : 1), text.data() + text.size(),
                  exponent);
  std::string digits;
  for (char ch : text.substr(0, e)) {
    if (IsDigit(ch)) digits += ch;
  }
  if (text[0] == '-') out += '-';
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

}  // namespace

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
  const std::string_view s = WithoutPlus(*number);
  float value = 0;
  const auto read = std::from_chars(s.data(), s.data() + s.size(), value);
  if (read.ec == std::errc::result_out_of_range) {
    if (std::fabs(DoubleValue(*number)) > 1) return NumberProblem::kOutOfRange;
    value = number->negative ? -0.0f : 0.0f;
  }
  AppendShortestPlain(out, value);
  return NumberProblem::kNone;
}

std::optional<double> MapNumberValue(std::string_view text) {
  const std::optional<Decimal> number = ParseDecimal(text);
  if (!number) return std::nullopt;
  return DoubleValue(*number);
}

ShortestDecimal ToCharsShortest(float value) {
  char buffer[32];
  const auto written =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
  const std::string_view text(buffer, static_cast<std::size_t>(written.ptr - buffer));
  ShortestDecimal shortest;
  shortest.negative = text[0] == '-';
  const std::size_t e = text.find('e');
  for (char ch : text.substr(0, e)) {
    if (IsDigit(ch) && shortest.count < 9) shortest.digits[shortest.count++] = ch;
  }
  std::from_chars(text.data() + e + (text[e + 1] == '+' ? 2 : 1), text.data() + text.size(),
                  shortest.exponent);
  return shortest;
}

}  // namespace former

namespace {

template <class T>
std::string Hex(T value) {
  char text[64];
  std::snprintf(text, sizeof text, "%a", static_cast<double>(value));
  return text;
}

std::string Shown(const ShortestDecimal& d) {
  return std::string(d.negative ? "-" : "") +
         std::string(d.digits, static_cast<std::size_t>(d.count)) + "e" +
         std::to_string(d.exponent);
}

bool SameBits(float a, float b) { return BitCopy<std::uint32_t>(a) == BitCopy<std::uint32_t>(b); }
bool SameBits(double a, double b) { return BitCopy<std::uint64_t>(a) == BitCopy<std::uint64_t>(b); }

// The engine's value of a text in the map number syntax without blanks, or empty for another
// text; `digits` and `negative` tell what it read.
bool ReadForEngine(std::string_view s, DecimalDigits& digits, bool& negative) {
  std::size_t i = 0;
  negative = false;
  if (i < s.size() && (s[i] == '-' || s[i] == '+')) negative = s[i++] == '-';
  const std::size_t integerStart = i;
  while (i < s.size() && former::IsDigit(s[i])) ++i;
  const std::string_view integer = s.substr(integerStart, i - integerStart);
  std::string_view fraction;
  if (i < s.size() && s[i] == '.') {
    const std::size_t fractionStart = ++i;
    while (i < s.size() && former::IsDigit(s[i])) ++i;
    fraction = s.substr(fractionStart, i - fractionStart);
  }
  if (integer.empty() && fraction.empty()) return false;
  std::int64_t exponent = 0;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    bool negativeExponent = false;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) negativeExponent = s[i++] == '-';
    const std::size_t start = i;
    for (; i < s.size() && former::IsDigit(s[i]); ++i) {
      exponent = std::min<std::int64_t>(exponent * 10 + (s[i] - '0'), 100'000'000);
    }
    if (i == start) return false;
    if (negativeExponent) exponent = -exponent;
  }
  if (i != s.size()) return false;
  digits = SignificantDigits(integer, fraction, exponent);
  return true;
}

// The engine against std::from_chars for one type, on a text that both read whole.
template <class T>
std::string CompareWithFromChars(std::string_view text, const DecimalDigits& digits, bool negative,
                                 const char* type) {
  const std::string_view s = !text.empty() && text[0] == '+' ? text.substr(1) : text;
  T theirs = 0;
  const auto read = std::from_chars(s.data(), s.data() + s.size(), theirs);
  if (read.ptr != s.data() + s.size()) return {};  // not all of it in from_chars's syntax
  T ours = 0;
  if constexpr (sizeof(T) == sizeof(float)) {
    ours = RoundDecimalToFloat(digits, negative);
  } else {
    ours = RoundDecimalToDouble(digits, negative);
  }
  const bool nonZero = !digits.head.empty() || !digits.tail.empty();
  if (read.ec == std::errc::result_out_of_range) {
    // from_chars leaves its value as it was; the engine's must be beyond the range either way.
    if (std::isinf(ours) || (ours == 0 && nonZero)) return {};
    return std::string(type) + ": from_chars is out of range, the engine gives " + Hex(ours);
  }
  if (read.ec != std::errc()) return std::string(type) + ": from_chars fails";
  if (SameBits(ours, theirs) && !(ours == 0 && nonZero)) return {};
  return std::string(type) + ": the engine gives " + Hex(ours) + ", from_chars " + Hex(theirs);
}

}  // namespace

std::string ShortestDifference(float value) {
  const ShortestDecimal ours = ShortestFloatDecimal(value);
  const ShortestDecimal theirs = former::ToCharsShortest(value);
  if (Shown(ours) == Shown(theirs)) return {};
  return "shortest of " + Hex(value) + ": the engine gives " + Shown(ours) + ", to_chars " +
         Shown(theirs);
}

std::string ReadingDifference(std::string_view text) {
  std::string difference;
  DecimalDigits digits;
  bool negative = false;
  if (const std::string_view bare = TrimWhiteSpace(text); ReadForEngine(bare, digits, negative)) {
    difference = CompareWithFromChars<float>(bare, digits, negative, "float");
    if (difference.empty()) {
      difference = CompareWithFromChars<double>(bare, digits, negative, "double");
    }
  }
  if (!difference.empty()) return difference;
  std::string ours, theirs;
  const NumberProblem ourProblem = AppendPawnFloat(ours, text);
  const NumberProblem theirProblem = former::AppendPawnFloat(theirs, text);
  if (ourProblem != theirProblem || ours != theirs) {
    return "AppendPawnFloat gives \"" + ours + "\" (" +
           std::to_string(static_cast<int>(ourProblem)) + "), before \"" + theirs + "\" (" +
           std::to_string(static_cast<int>(theirProblem)) + ")";
  }
  const std::optional<double> ourValue = MapNumberValue(text);
  const std::optional<double> theirValue = former::MapNumberValue(text);
  if (ourValue.has_value() != theirValue.has_value() ||
      (ourValue && !SameBits(*ourValue, *theirValue))) {
    return "MapNumberValue gives " + (ourValue ? Hex(*ourValue) : "none") + ", before " +
           (theirValue ? Hex(*theirValue) : "none");
  }
  return {};
}
#endif

std::string ExactDecimal(std::uint64_t significand, int exponent) {
  BigInteger value(significand);
  int power10 = 0;
  if (exponent >= 0) {
    value.ShiftLeft(exponent);
  } else {
    // significand × 2^exponent = significand × 5^-exponent × 10^exponent
    value.MultiplyByPowerOfFive(-exponent);
    power10 = exponent;
  }
  return value.ToDecimal() + "e" + std::to_string(power10);
}

namespace {

// A text for the digits × 10^power10 laid out in one of the ways a map may spell it.
std::string Spelled(const std::string& digits, std::int64_t power10, std::mt19937_64& random) {
  auto below = [&random](std::uint64_t n) { return n == 0 ? 0 : random() % n; };
  std::string text;
  const int sign = static_cast<int>(below(4));
  if (sign == 1) text += '-';
  if (sign == 2) text += '+';
  const auto count = static_cast<std::int64_t>(digits.size());
  // The integer digits: as plain as the exponent allows, one (scientific), or any number.
  std::int64_t integerCount = 0;
  switch (below(3)) {
    case 0:
      integerCount = std::clamp<std::int64_t>(count + power10, -40, count + 40);
      break;
    case 1:
      integerCount = 1;
      break;
    default:
      integerCount = static_cast<std::int64_t>(below(static_cast<std::uint64_t>(count) + 1));
  }
  std::int64_t exponent = power10 + count - integerCount;
  std::string integer, fraction;
  if (integerCount <= 0) {
    fraction = std::string(static_cast<std::size_t>(-integerCount), '0') + digits;
  } else if (integerCount >= count) {
    integer = digits + std::string(static_cast<std::size_t>(integerCount - count), '0');
  } else {
    integer = digits.substr(0, static_cast<std::size_t>(integerCount));
    fraction = digits.substr(static_cast<std::size_t>(integerCount));
  }
  if (below(5) == 0) integer.insert(0, below(3) + 1, '0');
  if (below(5) == 0) fraction.append(below(3) + 1, '0');
  if (integer.empty() && below(2) == 0) integer.push_back('0');
  text += integer;
  if (!fraction.empty() || below(4) == 0) {
    text += '.';
    text += fraction;
  }
  if (exponent != 0 || below(6) == 0) {
    text += below(2) ? 'e' : 'E';
    if (exponent < 0) {
      text += '-';
    } else if (below(2) == 0) {
      text += '+';
    }
    if (below(6) == 0) text += '0';
    text += std::to_string(exponent < 0 ? -exponent : exponent);
  }
  if (below(10) == 0) text = " " + text + "\t";
  return text;
}

// "DIGITSeN" split into its digits and N.
void Split(const std::string& exact, std::string& digits, std::int64_t& power10) {
  const std::size_t e = exact.find('e');
  digits = exact.substr(0, e);
  power10 = std::stoll(exact.substr(e + 1));
}

}  // namespace

std::string HardNumberTexts::Next() {
  auto below = [this](std::uint64_t n) { return random_() % n; };
  std::string digits;
  std::int64_t power10 = 0;
  switch (below(8)) {
    case 0:
    case 1: {  // halfway between two floats, the edges of the range included
      const std::uint32_t bits = static_cast<std::uint32_t>(random_()) % 0x7F800000u;
      const std::uint32_t biased =
          below(8) == 0 ? static_cast<std::uint32_t>(below(3)) * 254 / 2 : bits >> 23;
      const std::uint64_t mantissa = (bits & 0x7FFFFF) | (biased != 0 ? 1u << 23 : 0u);
      const int exponent = static_cast<int>(std::max<std::uint32_t>(biased, 1)) - 150;
      Split(ExactDecimal(2 * mantissa + 1, exponent - 1), digits, power10);
      break;
    }
    case 2:
    case 3: {  // halfway between two doubles
      const std::uint64_t bits = random_() % 0x7FF0000000000000u;
      std::uint64_t biased = bits >> 52;
      if (below(6) == 0) biased = below(2) ? below(3) : 2045 + below(2);
      const std::uint64_t mantissa =
          (bits & ((std::uint64_t{1} << 52) - 1)) | (biased != 0 ? std::uint64_t{1} << 52 : 0);
      const int exponent = static_cast<int>(std::max<std::uint64_t>(biased, 1)) - 1075;
      Split(ExactDecimal(2 * mantissa + 1, exponent - 1), digits, power10);
      break;
    }
    case 4: {  // a short decimal with any exponent
      const std::uint64_t length = 1 + below(20);
      for (std::uint64_t k = 0; k < length; ++k) digits += static_cast<char>('0' + below(10));
      const std::int64_t ranges[] = {30, 60, 330, 400, 5000};
      const std::int64_t range = ranges[below(std::size(ranges))];
      power10 = static_cast<std::int64_t>(below(static_cast<std::uint64_t>(2 * range + 1))) - range;
      break;
    }
    case 5: {  // a long run of digits
      const std::uint64_t length = 20 + below(below(8) == 0 ? 3000 : 200);
      for (std::uint64_t k = 0; k < length; ++k) digits += static_cast<char>('0' + below(10));
      power10 = static_cast<std::int64_t>(below(700)) - 350 - static_cast<std::int64_t>(length);
      break;
    }
    case 6: {  // zero, and the smallest and largest values of both types and their neighbours
      static const char* const kEdges[] = {"0e0",
                                           "1401298464324817070923729583289916131280e-84",
                                           "34028234663852886e22",
                                           "494065645841246544e-341",
                                           "17976931348623157e292",
                                           "1e-45",
                                           "7e-46",
                                           "1e-324",
                                           "2e-324",
                                           "3e-324",
                                           "1e39",
                                           "1e309",
                                           "34028235e31",
                                           "34028236e31"};
      Split(kEdges[below(std::size(kEdges))], digits, power10);
      break;
    }
    default: {  // a plain decimal of up to 9 digits, as maps hold them
      const std::uint64_t length = 1 + below(9);
      for (std::uint64_t k = 0; k < length; ++k) digits += static_cast<char>('0' + below(10));
      power10 = -static_cast<std::int64_t>(below(length + 1));
      break;
    }
  }
  // Near a halfway point: a unit of the last digit either side, the digits cut short, or a digit
  // far down after it.
  switch (below(6)) {
    case 0: {
      std::size_t k = digits.size();
      while (k > 0 && digits[k - 1] == '0') digits[--k] = '9';
      if (k > 0) --digits[k - 1];
      break;
    }
    case 1: {
      std::size_t k = digits.size();
      while (k > 0 && digits[k - 1] == '9') digits[--k] = '0';
      if (k > 0) {
        ++digits[k - 1];
      } else {
        digits.insert(digits.begin(), '1');
      }
      break;
    }
    case 2: {
      const std::size_t keep = std::min<std::size_t>(digits.size(), 1 + below(25));
      power10 += static_cast<std::int64_t>(digits.size() - keep);
      digits.resize(keep);
      break;
    }
    case 3: {
      const std::size_t zeros = below(below(8) == 0 ? 1000 : 20);
      digits += std::string(zeros, '0') + static_cast<char>('1' + below(9));
      power10 -= static_cast<std::int64_t>(zeros + 1);
      break;
    }
    default:
      break;
  }
  const std::size_t first = std::min(digits.find_first_not_of('0'), digits.size() - 1);
  digits.erase(0, first);
  return Spelled(digits, power10, random_);
}

}  // namespace zerft
