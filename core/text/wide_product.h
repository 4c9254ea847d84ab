#pragma once
// Full products of two 64-bit integers, as cheap as each target makes them.

#include <cstdint>

#if !defined(__SIZEOF_INT128__)
#error "wide products need unsigned __int128 (g++ or clang on a 64-bit target)"
#endif

namespace zerft {

using uint128 = unsigned __int128;

// a × b in full, from four products of 32-bit halves: the middle column's sum, the high half of
// the low product and the low halves of the two cross products, is below 3 × 2^32, so no step
// overflows 64 bits.
constexpr uint128 WideProductByHalves(std::uint64_t a, std::uint64_t b) {
  constexpr std::uint64_t kLowHalf = 0xFFFFFFFFu;
  const std::uint64_t low = (a & kLowHalf) * (b & kLowHalf);
  const std::uint64_t cross1 = (a >> 32) * (b & kLowHalf);
  const std::uint64_t cross2 = (a & kLowHalf) * (b >> 32);
  const std::uint64_t middle = (low >> 32) + (cross1 & kLowHalf) + (cross2 & kLowHalf);
  const std::uint64_t high =
      (a >> 32) * (b >> 32) + (cross1 >> 32) + (cross2 >> 32) + (middle >> 32);
  return uint128{high} << 64 | (middle << 32 | (low & kLowHalf));
}

// a × b in full. x86-64 and aarch64 take it in one or two instructions; on WebAssembly's 32-bit
// target the compiler calls a 128 × 128-bit library routine for it, which the four products of
// halves, inline, beat.
constexpr uint128 WideProduct(std::uint64_t a, std::uint64_t b) {
#if defined(__x86_64__) || defined(__aarch64__)
  return uint128{a} * b;
#else
  return WideProductByHalves(a, b);
#endif
}

}  // namespace zerft
