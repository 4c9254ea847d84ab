#pragma once
// Floats and doubles to and from decimal digits, exactly, by the integer number engine: a decimal
// rounded to the nearest float or double by way of its extended value (a second rounding, which
// an exact comparison settles where it could go wrong), and the shortest decimal that reads back
// as a float, its candidates read back the same way. No floating-point arithmetic, so every
// build gives the same digits and bits.

#include "decimal_value.h"

namespace zerft {

// The digits' value, with the sign, correctly rounded (to nearest, ties to even) to double,
// subnormals and the sign of zero included; infinity when it is beyond the largest finite double
// (from the halfway point between it and 2^1024 on).
double RoundDecimalToDouble(const DecimalDigits& digits, bool negative);

// The same for float (up from the halfway point between the largest float and 2^128).
float RoundDecimalToFloat(const DecimalDigits& digits, bool negative);

// The shortest decimal that reads back as a float, as std::to_chars writes it in scientific form:
// the fewest significant digits that do, of those the one nearest to the float's exact value, of
// two as near the one whose last digit is even.
struct ShortestDecimal {
  bool negative = false;  // the sign bit, set for -0 too
  char digits[9] = {};    // the significant digits, without trailing zeros ("0" for zero)
  int count = 0;          // how many of them there are
  int exponent = 0;       // the power of ten of the first digit
};

// The shortest decimal of a finite `value`.
ShortestDecimal ShortestFloatDecimal(float value);

}  // namespace zerft
