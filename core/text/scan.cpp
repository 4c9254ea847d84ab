#include "scan.h"

#include <bit>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zerft {

std::uint64_t BytePairFinder::MaskAt(std::int64_t k) const {
  const char* const at = data_ + (k - 1);
  std::uint64_t mask = 0;
#if defined(__SSE2__)
  const __m128i firsts = _mm_set1_epi8(first_);
  const __m128i seconds = _mm_set1_epi8(second_);
  for (int part = 0; part < 4; ++part) {
    const __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 16 * part));
    const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 16 * part + 1));
    const int hits = _mm_movemask_epi8(
        _mm_and_si128(_mm_cmpeq_epi8(here, firsts), _mm_cmpeq_epi8(next, seconds)));
    mask |= std::uint64_t{static_cast<unsigned>(hits)} << (16 * part);
  }
#else
  for (int i = 0; i < 64; ++i) {
    mask |= std::uint64_t{at[i] == first_ && at[i + 1] == second_} << i;
  }
#endif
  return mask;
}

std::int64_t BytePairFinder::Next(std::int64_t from) {
  if (base_ != 0 && from >= base_ && from < base_ + 64) {
    const std::uint64_t rest = mask_ >> (from - base_);
    if (rest != 0) return from + std::countr_zero(rest);
    from = base_ + 64;
  }
  for (; from + 63 <= last_; from += 64) {
    const std::uint64_t mask = MaskAt(from);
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
