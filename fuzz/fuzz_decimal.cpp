// Number reading, angle scaling and "%f" printing against references written from their rules.
//
// ReadDecimal takes a one-pass route for short plain numbers and a general one for the rest, both
// in integer arithmetic; the reference below follows the number syntax step by step and leaves
// the rounding to strtold, and the x87 path that the integer engine replaced reads and scales
// every text too, so any text on which they disagree shows as a difference here. AppendFixed6 is
// compared with glibc's "%f", which prints the exact value rounded to six decimals, ties to even.
// The editor path's float and double reading and shortest float printing, which the engine does
// too, are compared with std::from_chars and std::to_chars, and its functions with their former
// selves written with those (tests/float_reference.cpp).

#include <locale.h>
#include <bit>
#include <cerrno>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "decimal.h"
#include "errors.h"
#include "fail.h"
#include "float_reference.h"
#include "line_format.h"
#include "number_check.h"
#include "x87_reference.h"

#if !ZERFT_X87_REFERENCE
#error "fuzz_decimal compares with the x87 reference: build it where long double is x87 extended"
#endif
#if !ZERFT_FLOAT_REFERENCE
#error "fuzz_decimal compares with std::from_chars and std::to_chars of floating-point values"
#endif

namespace {

using zerft::fuzz::Fail;

bool SameBits(float a, float b) {
  return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }

locale_t CLocale() {
  static locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  return locale;
}

// The value of a text by the number rules: every "." made ",", then blanks, sign, integer digits,
// "," and fraction digits, an exponent whose digits are taken while it is below 500, blanks, and
// nothing else. The empty optional stands for "not a number", which reads as +0.
std::optional<long double> ReferenceValue(std::string_view original) {
  std::string text(original);
  for (char& ch : text) {
    if (ch == '.') ch = ',';
  }
  std::size_t i = 0;
  const std::size_t n = text.size();
  while (i < n && text[i] == ' ') ++i;
  bool negative = false;
  if (i < n && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  std::string integer, fraction;
  while (i < n && IsDigit(text[i])) integer += text[i++];
  bool point = false;
  if (i < n && text[i] == ',') {
    point = true;
    ++i;
    while (i < n && IsDigit(text[i])) fraction += text[i++];
  }
  if (integer.empty() && !point) return std::nullopt;
  long exponent = 0;
  if (i < n && (text[i] == 'E' || text[i] == 'e')) {
    ++i;
    bool negativeExponent = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) negativeExponent = text[i++] == '-';
    while (i < n && IsDigit(text[i]) && exponent < 500)
      exponent = exponent * 10 + (text[i++] - '0');
    if (negativeExponent) exponent = -exponent;
  }
  while (i < n && text[i] == ' ') ++i;
  if (i != n) return std::nullopt;

  const std::string decimal = (integer.empty() ? "0" : integer) + "." +
                              (fraction.empty() ? "0" : fraction) + "e" + std::to_string(exponent);
  const long double magnitude = strtold_l(decimal.c_str(), nullptr, CLocale());
  if (std::isinf(magnitude)) return std::nullopt;  // reaches 2^16384 once rounded
  return negative ? -magnitude : magnitude;
}

// "%f" of a value of 10^19 or more may also be its 19 significant digits followed by zeros.
std::string NineteenDigitFixed(double value) {
  char scientific[64];
  std::snprintf(scientific, sizeof scientific, "%.18e", value);
  std::string out;
  const char* p = scientific;
  if (*p == '-') out += *p++;
  std::string digits;
  for (; *p != 'e'; ++p) {
    if (*p != '.') digits += *p;
  }
  const int power = std::atoi(p + 1);
  out += digits;
  out.append(static_cast<std::size_t>(power - 18), '0');
  return out + ".000000";
}

void CheckFixed6(float value, std::string_view input) {
  if (!std::isfinite(value)) return;  // no run prints a value that is not finite
  std::string ours;
  zerft::AppendFixed6(ours, value);
  char theirs[400];
  std::snprintf(theirs, sizeof theirs, "%f", static_cast<double>(value));
  if (ours == theirs) return;
  if (std::fabs(value) >= 1e19f && ours == NineteenDigitFixed(static_cast<double>(value))) return;
  std::fprintf(stderr, "AppendFixed6 gives %s, %%f gives %s\n", ours.c_str(), theirs);
  Fail("AppendFixed6 differs from %f", input);
}

void CheckScale(std::string_view text, long double value, long double factor,
                zerft::Extended engineFactor) {
  // The product rounded to extended; from 2^128 - 2^103 on it does not round to a finite single.
  const long double product = value * factor;
  const bool overflows = !(std::fabs(product) < 0x1.ffffffp127L);
  float scaled = 0;
  try {
    scaled = zerft::ScaleAngle(text, engineFactor);
  } catch (const zerft::EOverflow&) {
    if (!overflows) Fail("ScaleAngle raised EOverflow for a product in the single range", text);
    return;
  }
  if (overflows) Fail("ScaleAngle gave a value where it must raise EOverflow", text);
  if (!SameBits(scaled, static_cast<float>(product))) {
    std::fprintf(stderr, "ScaleAngle gives %a, expected %a\n", static_cast<double>(scaled),
                 static_cast<double>(static_cast<float>(product)));
    Fail("ScaleAngle is not the product rounded to single", text);
  }
  CheckFixed6(scaled, text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  const std::optional<long double> reference = ReferenceValue(text);
  const long double expected = reference.value_or(0.0L);
  const long double value = zerft::x87::ToLongDouble(zerft::ReadDecimal(text));
  if (zerft::ReadDecimal(text) != zerft::x87::ToExtended(expected)) {
    std::fprintf(stderr, "ReadDecimal gives %La, expected %La (%s)\n", value, expected,
                 reference ? "a number" : "not a number");
    Fail("ReadDecimal differs from the reference", text);
  }

  CheckScale(text, expected, zerft::x87::DegreesPerRadian, zerft::DegreesPerRadian);
  CheckScale(text, expected, zerft::x87::RadiansPerDegree, zerft::RadiansPerDegree);

  const std::string difference = zerft::EngineDifference(text);
  if (!difference.empty()) {
    std::fprintf(stderr, "%s\n", difference.c_str());
    Fail("the integer engine differs from the x87 path", text);
  }

  if (const std::string reading = zerft::ReadingDifference(text); !reading.empty()) {
    std::fprintf(stderr, "%s\n", reading.c_str());
    Fail("the editor path's number reading differs from std::from_chars", text);
  }

  // Any four bytes as a single value, so that "%f" and the shortest digits see every exponent and
  // every last bit.
  if (size >= sizeof(float)) {
    float bits;
    std::memcpy(&bits, data, sizeof bits);
    CheckFixed6(bits, text);
    if (std::isfinite(bits)) {
      if (const std::string shortest = zerft::ShortestDifference(bits); !shortest.empty()) {
        std::fprintf(stderr, "%s\n", shortest.c_str());
        Fail("the shortest digits differ from std::to_chars", text);
      }
    }
  }
  return 0;
}
