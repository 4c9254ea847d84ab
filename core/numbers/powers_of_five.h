#pragma once
// Powers of ten and five for number reading: the exact small ones, reciprocals for dividing by
// 10^k (k ≤ 27) without a division instruction, and 128-bit truncations of 5^q over the whole
// extended range.

#include <array>
#include <bit>
#include <cstdint>

#include "extended.h"

namespace zerft {

inline constexpr std::array<std::uint64_t, 20> kPowersOfTen = [] {
  std::array<std::uint64_t, 20> powers{};
  std::uint64_t p = 1;
  for (auto& power : powers) {
    power = p;
    p *= 10;
  }
  return powers;
}();

// 5^27 is the largest power of five below 2^63 (and so below 2^64 shifted by one).
inline constexpr int kLargestExactFivePower = 27;

inline constexpr std::array<std::uint64_t, kLargestExactFivePower + 1> kPowersOfFive = [] {
  std::array<std::uint64_t, kLargestExactFivePower + 1> powers{};
  std::uint64_t p = 1;
  for (auto& power : powers) {
    power = p;
    p *= 5;
  }
  return powers;
}();

// 1 / 5^k for k in 0..27 as R = ceil(2^shift / 5^k), a 192-bit number in [2^191, 2^192), least
// significant word first: m × R / 2^shift is m / 5^k, too large by less than m / 2^191.
struct FivePowerReciprocal {
  std::array<std::uint64_t, 3> words;
  int shift;
};

inline constexpr std::array<FivePowerReciprocal, kLargestExactFivePower + 1> kFivePowerReciprocals =
    [] {
      std::array<FivePowerReciprocal, kLargestExactFivePower + 1> reciprocals{};
      reciprocals[0] = {{0, 0, std::uint64_t{1} << 63}, 191};
      for (int k = 1; k <= kLargestExactFivePower; ++k) {
        const std::uint64_t d = kPowersOfFive[k];
        const int bitLength = 64 - std::countl_zero(d);
        // 2^(191 + bitLength) = 2^(bitLength - 1) × 2^192, divided word by word.
        uint128 remainder = std::uint64_t{1} << (bitLength - 1);
        for (int word = 2; word >= 0; --word) {
          const uint128 current = remainder << 64;
          reciprocals[k].words[word] = static_cast<std::uint64_t>(current / d);
          remainder = current % d;
        }
        // Rounded up: 5^k is odd, so the division never comes out even.
        for (std::uint64_t& word : reciprocals[k].words) {
          if (++word != 0) break;
        }
        reciprocals[k].shift = 191 + bitLength;
      }
      return reciprocals;
    }();

// The decimal exponents that the table covers: a number of at most 38 significant digits times
// 10^q with q in this range is all that can lie within the extended range and not round to zero.
inline constexpr int kMinFivePowerExponent = -4989;
inline constexpr int kMaxFivePowerExponent = 4933;

// 5^q as value × 2^exponent, value in [2^127, 2^128) and never above 5^q: exact for 0 ≤ q ≤ 55,
// truncated (by less than one unit of its last bit) for all other q.
struct FivePower {
  uint128 value;
  int exponent;
};

// q in kMinFivePowerExponent..kMaxFivePowerExponent. The table (about 240 KB) is built exactly,
// with big integers, on the first call, in a few milliseconds.
const FivePower& PowerOfFive(int q);

}  // namespace zerft
