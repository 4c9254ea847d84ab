#pragma once
// Reading decimal numbers and scaling angles between radians and degrees.

#include <string_view>

namespace zerft {

// 57.296 as the nearest double, widened to extended:
// exactly 57.29599999999999937472239253111183643341064453125.
inline constexpr long double DegreesPerRadian = static_cast<long double>(57.296);
// 1 / DegreesPerRadian, rounded to extended.
inline constexpr long double RadiansPerDegree = 1.0L / DegreesPerRadian;

// Reads a decimal number: optional blanks (space only), sign, digits with "." or "," as the one
// decimal point, an optional exponent whose digits are read while its value is below 500, blanks.
// The result is correctly rounded to extended (round half to even); the sign is applied last, so
// "-0" is negative zero. A text that is not a number, or whose magnitude reaches 2^16384, reads as
// +0. Never throws. When `readableEnd` lies past the text's end, the bytes up to it may be read
// (never used) to take eight digits a step.
long double ReadDecimal(std::string_view text, const char* readableEnd = nullptr);

// ReadDecimal(text) times factor, rounded to extended, then rounded to single. Throws EOverflow
// when the product's magnitude is 2^128 - 2^103 or more (it would not round to a finite single).
float ScaleAngle(std::string_view text, long double factor, const char* readableEnd = nullptr);

}  // namespace zerft
