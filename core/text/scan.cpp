#include "scan.h"

#include <bit>

#include "simd.h"

namespace zerft {

std::int64_t BytePairFinder::Next(std::int64_t from) {
  if (base_ != 0 && from >= base_ && from < base_ + 64) {
    const std::uint64_t rest = mask_ >> (from - base_);
    if (rest != 0) return from + std::countr_zero(rest);
    from = base_ + 64;
  }
  for (; from + 63 <= last_; from += 64) {
    // The pairs at positions from .. from + 63, all of them at most last_.
    const std::uint64_t mask = simd::PairMask64(data_ + (from - 1), first_, second_);
    if (mask != 0) {
      base_ = from;
      mask_ = mask;
      return from + std::countr_zero(mask);
    }
  }
  for (; from <= last_; ++from) {
    if (data_[from - 1] == first_ && data_[from] == second_) return from;
  }
  return 0;
}

}  // namespace zerft
