#pragma once
// Reading decimal numbers and scaling angles between radians and degrees, in the x87 extended
// format, computed in integers.

#include <optional>
#include <string_view>

#include "angle_product.h"
#include "extended.h"
#include "short_decimal.h"

namespace zerft {

// 57.296 as the nearest double, widened to extended (Extended::FromDouble(57.296), written out so
// that the tables below are made when compiling):
// exactly 57.29599999999999937472239253111183643341064453125.
inline constexpr Extended DegreesPerRadian{0xE52F1A9FBE76C800, 0x4004, false};
// 1 / DegreesPerRadian, rounded to extended: 0.017453225356045797454 (to 20 digits).
inline constexpr Extended RadiansPerDegree{0x8EFA1103A55A4AA5, 0x3FF9, false};

// Reads a decimal number: optional blanks (space only), sign, digits with "." or "," as the one
// decimal point, an optional exponent whose digits are read while its value is below 500, blanks.
// The result is correctly rounded to extended (round half to even); the sign is applied last, so
// "-0" is negative zero. A text that is not a number, or whose magnitude reaches 2^16384, reads as
// +0. Never throws. When `readableEnd` lies past the text's end, the bytes up to it may be read
// (never used), so that a short number is taken in one pass of 16 bytes.
Extended ReadDecimal(std::string_view text, const char* readableEnd = nullptr);

namespace decimal_detail {

inline constexpr FactorPowers kDegreesPerRadianPowers = MakeFactorPowers(DegreesPerRadian);
inline constexpr FactorPowers kRadiansPerDegreePowers = MakeFactorPowers(RadiansPerDegree);

// ScaleAngle for the texts that its inline part leaves, `powers` those of the factor if it has
// them.
float ScaleAngleFully(std::string_view text, Extended factor, const char* readableEnd,
                      const FactorPowers* powers);

}  // namespace decimal_detail

// ReadDecimal(text) times factor, rounded to extended, then rounded to single. Throws EOverflow
// when the product's magnitude is 2^128 - 2^103 or more (it would not round to a finite single).
// Inline, so that with either factor a short text read in place takes its one product at the
// call, without a call.
inline float ScaleAngle(std::string_view text, Extended factor, const char* readableEnd = nullptr) {
  const FactorPowers* const powers =
      factor == DegreesPerRadian   ? &decimal_detail::kDegreesPerRadianPowers
      : factor == RadiansPerDegree ? &decimal_detail::kRadiansPerDegreePowers
                                   : nullptr;
#if defined(__SSE2__)
  ShortDecimal d;
  if (powers != nullptr && ReadShortDecimalQuickly(text, readableEnd, d)) {
    if (const std::optional<float> single = ScaleShortDecimal(d.m, d.k, d.negative, *powers)) {
      return *single;
    }
  }
#endif
  return decimal_detail::ScaleAngleFully(text, factor, readableEnd, powers);
}

}  // namespace zerft
