#include "powers_of_five.h"

#include <vector>

#include "big_integer.h"

namespace zerft {

namespace {

std::vector<FivePower> BuildTable() {
  std::vector<FivePower> table(kMaxFivePowerExponent - kMinFivePowerExponent + 1);
  FivePower* const zero = &table[-kMinFivePowerExponent];

  BigInteger power(1);
  for (int q = 0; q <= kMaxFivePowerExponent; ++q) {
    zero[q] = {power.Top128(), static_cast<int>(power.BitLength() - 128)};
    power.MultiplyAdd(5, 0);
  }

  // floor(2^K / 5^n) for one K large enough that every quotient keeps 128 bits. Its top 128 bits
  // are floor(2^j / 5^n) for the j that puts the top bit at 2^127, and flooring at each
  // division by 5 gives the same as flooring once.
  constexpr int kBits = 11776;
  BigInteger reciprocal(1);
  reciprocal.ShiftLeft(kBits);
  for (int n = 1; n <= -kMinFivePowerExponent; ++n) {
    reciprocal.Divide(5);
    zero[-n] = {reciprocal.Top128(), static_cast<int>(reciprocal.BitLength() - 128 - kBits)};
  }
  return table;
}

}  // namespace

const FivePower& PowerOfFive(int q) {
  static const std::vector<FivePower> table = BuildTable();
  return table[q - kMinFivePowerExponent];
}

}  // namespace zerft
