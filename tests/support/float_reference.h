#pragma once
// The editor path's number reading and printing as they were written with the floating-point
// std::from_chars and std::to_chars, where the standard library has them (libstdc++ 12 does; the
// libc++ of the page's build does not): the reference that the number engine's own float and
// double reading and shortest printing are checked against, and the texts to check them on.

#include <charconv>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <string_view>

#include "float_decimal.h"
#include "number_text.h"

#if defined(__GLIBCXX__) && _GLIBCXX_RELEASE >= 12
#define ZERFT_FLOAT_REFERENCE 1
#else
#define ZERFT_FLOAT_REFERENCE 0
#endif

namespace zerft {

#if ZERFT_FLOAT_REFERENCE
namespace former {

// AppendPawnFloat and MapNumberValue as they were, by std::from_chars and std::to_chars.
NumberProblem AppendPawnFloat(std::string& out, std::string_view text);
std::optional<double> MapNumberValue(std::string_view text);

// std::to_chars's shortest scientific form of a finite value, as digits and exponent.
ShortestDecimal ToCharsShortest(float value);

}  // namespace former

// What differs between the engine and std::to_chars on `value` (finite), for a message; empty
// when they agree.
std::string ShortestDifference(float value);

// What differs between the engine and std::from_chars, or between the editor path's functions
// and their former selves, on `text`; empty when they agree. A text in the map number syntax
// (sign, digits, point, exponent, no blanks) is read to float and to double by both; any text
// goes through AppendPawnFloat and MapNumberValue, old and new.
std::string ReadingDifference(std::string_view text);
#endif

// Texts at the hard places of float and double reading: the exact halfway points between two
// neighbouring values (found in big integers), a unit of the last digit either side of them,
// and cut short or carried on with a digit far down; the edges of both ranges; short decimals
// with exponents; long runs of digits. A text a call, from a seed.
class HardNumberTexts {
 public:
  explicit HardNumberTexts(std::uint64_t seed) : random_(seed) {}
  std::string Next();

 private:
  std::mt19937_64 random_;
};

// The exact decimal of `significand` × 2^exponent (significand below 2^64) in the digits and
// exponent form "DIGITSeN", the digits without leading zeros.
std::string ExactDecimal(std::uint64_t significand, int exponent);

}  // namespace zerft
