#pragma once
// A minimal unsigned big integer for the exact steps of number reading: building the table of
// powers of five and comparing a long or extreme decimal with a halfway point.

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "extended.h"

namespace zerft {

class BigInteger {
 public:
  explicit BigInteger(uint128 value = 0);

  // Appends decimal digits: the value becomes value × 10^digits.size() + digits.
  void AppendDigits(std::string_view digits);
  void MultiplyAdd(std::uint64_t factor, std::uint64_t addend);
  void MultiplyByPowerOfFive(std::int64_t exponent);
  void ShiftLeft(std::int64_t bits);
  // Divides by a divisor below 2^32; gives the remainder.
  std::uint32_t Divide(std::uint32_t divisor);

  std::int64_t BitLength() const;
  // The 128 bits that start at the top bit, truncated (or shifted up when there are fewer).
  uint128 Top128() const;
  // The value in decimal digits, without leading zeros ("0" for zero).
  std::string ToDecimal() const;

  friend std::strong_ordering operator<=>(const BigInteger& a, const BigInteger& b);
  friend bool operator==(const BigInteger& a, const BigInteger& b) = default;

 private:
  void Trim();

  std::vector<std::uint64_t> limbs_;  // least significant first, no zero limb at the top
};

}  // namespace zerft
