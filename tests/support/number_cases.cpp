#include "number_cases.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <map>
#include <vector>

namespace zerft {

namespace {

constexpr std::uint32_t kBase = 1000000000;  // limbs of nine decimal digits, least first

// 2^exponent, or 5^-exponent for a negative exponent, in base 10^9; the powers asked for are
// kept, as the cases come back to the same exponents again and again.
const std::vector<std::uint32_t>& PowerLimbs(int exponent) {
  thread_local std::map<int, std::vector<std::uint32_t>> cache;
  if (const auto it = cache.find(exponent); it != cache.end()) return it->second;
  if (cache.size() >= 1024) cache.clear();
  std::vector<std::uint32_t> limbs = {1};
  const auto multiply = [&limbs](std::uint64_t factor) {
    std::uint64_t carry = 0;
    for (std::uint32_t& limb : limbs) {
      const std::uint64_t x = limb * factor + carry;
      limb = static_cast<std::uint32_t>(x % kBase);
      carry = x / kBase;
    }
    for (; carry != 0; carry /= kBase) limbs.push_back(static_cast<std::uint32_t>(carry % kBase));
  };
  if (exponent >= 0) {
    for (int e = exponent; e > 0; e -= 29) multiply(std::uint64_t{1} << std::min(e, 29));
  } else {
    for (int e = -exponent; e > 0; e -= 13) {
      std::uint64_t power = 1;
      for (int i = 0; i < std::min(e, 13); ++i) power *= 5;
      multiply(power);
    }
  }
  return cache.emplace(exponent, std::move(limbs)).first->second;
}

}  // namespace

ExactDecimal ExactDecimalOf(uint128 bits, int exponent) {
  // bits × 2^exponent, or bits × 5^-exponent with the decimal point moved by -exponent places.
  std::vector<std::uint32_t> factor;
  for (; bits != 0; bits /= kBase) factor.push_back(static_cast<std::uint32_t>(bits % kBase));
  ExactDecimal exact;
  if (factor.empty()) return exact;
  const std::vector<std::uint32_t>& power = PowerLimbs(exponent);
  std::vector<std::uint32_t> limbs(power.size() + factor.size() + 1, 0);
  for (std::size_t j = 0; j < factor.size(); ++j) {
    std::uint64_t carry = 0;
    for (std::size_t i = 0; i < power.size() || carry != 0; ++i) {
      const std::uint64_t x =
          limbs[i + j] + carry + (i < power.size() ? std::uint64_t{power[i]} * factor[j] : 0);
      limbs[i + j] = static_cast<std::uint32_t>(x % kBase);
      carry = x / kBase;
    }
  }
  while (limbs.back() == 0) limbs.pop_back();
  if (exponent < 0) exact.power10 = exponent;
  exact.digits = std::to_string(limbs.back());
  for (auto it = limbs.rbegin() + 1; it != limbs.rend(); ++it) {
    const std::string part = std::to_string(*it);
    exact.digits.append(9 - part.size(), '0').append(part);
  }
  const std::size_t last = exact.digits.find_last_not_of('0');
  exact.power10 += static_cast<std::int64_t>(exact.digits.size() - 1 - last);
  exact.digits.resize(last + 1);
  return exact;
}

#if ZERFT_X87_REFERENCE

namespace {

// Adds one unit to the last digit (or takes one away), with the carry.
void StepLastDigit(ExactDecimal& decimal, bool up) {
  std::string& d = decimal.digits;
  std::size_t i = d.size();
  while (i > 0) {
    char& ch = d[--i];
    if (up ? ch != '9' : ch != '0') {
      ch = static_cast<char>(ch + (up ? 1 : -1));
      return;
    }
    ch = up ? '0' : '9';
  }
  if (up) {
    d.insert(d.begin(), '1');
  } else {
    d.clear();  // was zero
  }
}

}  // namespace

std::string NumberCases::Around(ExactDecimal exact) {
  if (exact.digits.empty()) return "0";
  static constexpr int kLengths[] = {19, 20, 25, 40, 800, 1, 2, 10, 18, 21, 30, 64};
  switch (Uniform(0, 5)) {
    case 0:
      break;  // the exact decimal
    case 1:
    case 2: {  // cut to a length, perhaps one unit up
      const int length = kLengths[Uniform(0, std::size(kLengths) - 1)];
      if (exact.digits.size() > static_cast<std::size_t>(length)) {
        exact.power10 += static_cast<std::int64_t>(exact.digits.size()) - length;
        exact.digits.resize(length);
        if (Uniform(0, 1)) StepLastDigit(exact, true);
      }
      break;
    }
    case 3:
      StepLastDigit(exact, Uniform(0, 1));
      break;
    case 4: {  // a little above: a nonzero digit far beyond the last
      const int zeros = Uniform(1, 30);
      exact.digits.append(static_cast<std::size_t>(zeros), '0').append("1");
      exact.power10 -= zeros + 1;
      break;
    }
    default: {  // a little below: the last digit one less, then nines
      const int nines = Uniform(1, 30);
      StepLastDigit(exact, false);
      exact.digits.append(static_cast<std::size_t>(nines), '9');
      exact.power10 -= nines;
      break;
    }
  }
  if (exact.digits.empty()) return "0";
  const bool negative = Uniform(0, 3) == 0;
  const char point = Uniform(0, 3) == 0 ? ',' : '.';
  std::string text = negative ? "-" : "";
  const auto length = static_cast<std::int64_t>(exact.digits.size());
  const std::int64_t scientific = exact.power10 + length - 1;
  if (scientific > -30 && scientific < 30 && Uniform(0, 1)) {
    // Positional: 123.45, 0.00012345 or 1234500.
    if (exact.power10 >= 0) {
      text += exact.digits;
      text.append(static_cast<std::size_t>(exact.power10), '0');
    } else if (-exact.power10 < length) {
      text += exact.digits.substr(0, length + exact.power10);
      text += point;
      text += exact.digits.substr(length + exact.power10);
    } else {
      text += "0";
      text += point;
      text.append(static_cast<std::size_t>(-exact.power10 - length), '0');
      text += exact.digits;
    }
    return text;
  }
  text += exact.digits[0];
  if (length > 1) text += point + exact.digits.substr(1);
  text += Uniform(0, 1) ? 'e' : 'E';
  text += std::to_string(scientific);
  return text;
}

std::string NumberCases::RealisticAngle() {
  std::string text;
  if (Uniform(0, 3) == 0) text += ' ';
  const int sign = Uniform(0, 5);
  if (sign == 0) text += '-';
  if (sign == 1) text += '+';
  const int integerDigits = Uniform(0, 3);
  for (int i = 0; i < integerDigits; ++i) text += static_cast<char>('0' + Uniform(0, 9));
  if (integerDigits == 0 || Uniform(0, 5) != 0) {
    text += Uniform(0, 5) == 0 ? ',' : '.';
    const int decimals = Uniform(0, 3) == 0 ? Uniform(0, 27) : 6;
    for (int i = 0; i < decimals; ++i) text += static_cast<char>('0' + Uniform(0, 9));
  }
  return text;
}

std::string NumberCases::RandomSyntax() {
  static constexpr char kAlphabet[] = "0123456789.,-+ eE\tx";
  std::string text;
  const int length = Uniform(0, 24);
  for (int i = 0; i < length; ++i) {
    text += kAlphabet[Uniform(0, i < 3 ? 18 : 11)];
  }
  return text;
}

std::string NumberCases::ShortNumber(int minExponent, int maxExponent) {
  ExactDecimal decimal;
  const int digits = Uniform(1, 40);
  for (int i = 0; i < digits; ++i) decimal.digits += static_cast<char>('0' + Uniform(i == 0, 9));
  decimal.power10 = Uniform(minExponent, maxExponent);
  return Around(decimal);
}

std::string NumberCases::NearHalfway(int minLead, int maxLead) {
  // The point halfway between s × 2^unit and (s + 1) × 2^unit, s having its top bit set.
  const std::uint64_t s = random_() | std::uint64_t{1} << 63;
  const int lead = Uniform(minLead, maxLead);
  const bool halfway = Uniform(0, 4) != 0;  // else the value itself
  return Around(halfway ? ExactDecimalOf(uint128{s} * 2 + 1, lead - 64)
                        : ExactDecimalOf(s, lead - 63));
}

std::string NumberCases::NearSubnormalHalfway() {
  const std::uint64_t s = random_() >> Uniform(1, 63);
  return Around(ExactDecimalOf(uint128{s} * 2 + 1, Extended::kMinUnitExponent - 1));
}

std::string NumberCases::NearEndOfRange() {
  // Between the largest extended values, and between the largest and 2^16384.
  const std::uint64_t s = ~std::uint64_t{0} - static_cast<std::uint64_t>(Uniform(0, 3));
  return Around(ExactDecimalOf(uint128{s} * 2 + 1, 16383 - 64));
}

std::string NumberCases::NearSingleHalfway() {
  // A halfway point between two singles, divided by a factor in extended: the values near the
  // quotient have products next to that point, where rounding twice can differ from once.
  const std::uint32_t significand = static_cast<std::uint32_t>(random_()) | 1u << 23;
  const int lead = Uniform(0, 9) == 0 ? Uniform(-149, 127) : Uniform(-30, 12);
  const long double halfway = std::ldexp(2.0L * significand + 1, lead - 24);
  const long double factor = Uniform(0, 1) ? x87::DegreesPerRadian : x87::RadiansPerDegree;
  long double value = halfway / factor;
  for (int step = Uniform(-3, 3); step != 0; step += step < 0 ? 1 : -1) {
    value = std::nextafter(value, step < 0 ? 0.0L : INFINITY);
  }
  const Extended bits = x87::ToExtended(value);
  return Around(ExactDecimalOf(bits.significand, bits.UnitExponent()));
}

std::string NumberCases::Next() {
  const int kind = Uniform(0, 9999);
  if (kind < 1500) return RealisticAngle();
  if (kind < 2500) return RandomSyntax();
  if (kind < 3500) return ShortNumber(-70, 40);
  if (kind < 3700) return ShortNumber(-4999, 4999);
  if (kind < 8000) return NearHalfway(-90, 90);
  if (kind < 9900) return NearSingleHalfway();
  if (kind < 9975) return NearHalfway(-1000, 1000);
  if (kind < 9985) return NearHalfway(-16382, 16383);
  if (kind < 9999) return NearEndOfRange();
  return NearSubnormalHalfway();
}

#endif

}  // namespace zerft
