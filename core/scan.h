#pragma once
// Whole-text scans that the readers and the loader run over every byte, sixteen bytes a step.

#include <cstdint>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zerft {

#if defined(__SSE2__)
// The CR bits and the LF bits of the 64 bytes at `block`, bit i for byte i.
struct CrLfBits {
  std::uint64_t cr = 0;
  std::uint64_t lf = 0;
};
inline CrLfBits CrLfBitsOf(const char* block) {
  const __m128i crs = _mm_set1_epi8('\r');
  const __m128i lfs = _mm_set1_epi8('\n');
  CrLfBits bits;
  for (int part = 0; part < 4; ++part) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + 16 * part));
    bits.cr |= std::uint64_t{static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, crs)))}
               << (16 * part);
    bits.lf |= std::uint64_t{static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, lfs)))}
               << (16 * part);
  }
  return bits;
}
#endif

// The first 1-based position k in from..last where bytes k and k + 1 are `first` and `second`,
// or 0. Byte last + 1 must lie inside `text`.
std::int64_t FindBytePair(std::string_view text, std::int64_t from, std::int64_t last, char first,
                          char second);

}  // namespace zerft

namespace zerft {

// Finds, going forward, the bytes of `text` that equal `a` or `b` among positions 1..limit-1. It
// keeps a 64-byte mask of them, so that successive searches a few bytes apart cost a shift and a
// count of trailing zeros instead of a loop with a branch per byte.
class ByteSetFinder {
 public:
  ByteSetFinder(std::string_view text, char a, char b, std::int64_t limit)
      : data_(text.data()), a_(a), b_(b), limit_(limit) {}

  // The first position k with from <= k < limit holding `a` or `b`, or `limit` when none does.
  std::int64_t Next(std::int64_t from) {
    while (from < limit_) {
      if (from < base_ || from >= base_ + 64) Load(from);
      const std::uint64_t rest = mask_ >> (from - base_);
      if (rest != 0) return from + __builtin_ctzll(rest);
      from = base_ + 64;
    }
    return limit_;
  }

 private:
  void Load(std::int64_t from);

  const char* data_;
  char a_;
  char b_;
  std::int64_t limit_;
  std::int64_t base_ = -64;  // the position of mask bit 0; nothing loaded yet
  std::uint64_t mask_ = 0;
};

}  // namespace zerft
