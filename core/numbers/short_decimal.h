#pragma once
// The common text of a number read in one pass: its digits as one integer and the place of its
// decimal point.

#include <bit>
#include <cstdint>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zerft {

// The value of a common text: ±m / 10^k with k ≤ 27.
struct ShortDecimal {
  std::uint64_t m = 0;
  int k = 0;
  bool negative = false;
};

// Moves p over the blanks and the sign at the start of the text up to `end`; gives whether the
// sign is "-". Signs come in both kinds at random: taken without a branch.
inline bool TakeBlanksAndSign(const char*& p, const char* end) {
  while (p < end && *p == ' ') ++p;
  const bool negative = p < end && *p == '-';
  p += p < end && (*p == '-' || *p == '+');
  return negative;
}

#if defined(__SSE2__)
// `count` bytes of 0xFF, then zeros, for count in 0..16: kFirstBytes + 16 - count.
alignas(16) inline constexpr unsigned char kFirstBytes[32] = {
    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};

inline __m128i FirstBytes(int count) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(kFirstBytes + 16 - count));
}

// The bytes from p to end when they are 1 to 16 digits with at most one decimal point and 16 bytes
// from p may be read (up to `readableEnd`, which may be null): true, with `m` their digits as a
// 16-digit number (the first digit on top, zeros after the last) and `k` so that their value is
// m / 10^k. In one pass of 16 bytes, without a branch on where the point stands.
[[gnu::always_inline]] inline bool ReadSixteenBytes(const char* p, const char* end,
                                                    const char* readableEnd, ShortDecimal& out) {
  const std::ptrdiff_t length = end - p;
  if (length < 1 || length > 16 || readableEnd == nullptr || readableEnd - p < 16) return false;
  const int n = static_cast<int>(length);
  const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  const __m128i values = _mm_sub_epi8(bytes, _mm_set1_epi8('0'));
  const __m128i digits = _mm_cmpeq_epi8(_mm_min_epu8(values, _mm_set1_epi8(9)), values);
  const __m128i points = _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('.')),
                                      _mm_cmpeq_epi8(bytes, _mm_set1_epi8(',')));
  const unsigned inside = (1u << n) - 1;
  const unsigned digitBits = static_cast<unsigned>(_mm_movemask_epi8(digits)) & inside;
  const unsigned pointBits = static_cast<unsigned>(_mm_movemask_epi8(points)) & inside;
  if ((digitBits | pointBits) != inside || (pointBits & (pointBits - 1)) != 0) return false;
  const int point = pointBits != 0 ? std::countr_zero(pointBits) : n;
  // The digits after the point move down over it; the bytes after the last digit become zeros.
  const __m128i before = FirstBytes(point);
  const __m128i joined = _mm_or_si128(_mm_and_si128(before, values),
                                      _mm_andnot_si128(before, _mm_srli_si128(values, 1)));
  const __m128i kept = _mm_and_si128(joined, FirstBytes(n - (pointBits != 0)));
  // Pairs of digits, then fours, then eights (below 10^8, so the signed lanes hold them).
  const __m128i pairs =
      _mm_add_epi16(_mm_mullo_epi16(_mm_and_si128(kept, _mm_set1_epi16(0xFF)), _mm_set1_epi16(10)),
                    _mm_srli_epi16(kept, 8));
  const __m128i fours = _mm_madd_epi16(pairs, _mm_set1_epi32(1 << 16 | 100));
  const __m128i eights =
      _mm_madd_epi16(_mm_packs_epi32(fours, fours), _mm_set1_epi32(1 << 16 | 10000));
  const auto both = static_cast<std::uint64_t>(_mm_cvtsi128_si64(eights));
  out.m = (both & 0xFFFFFFFFu) * 100000000u + (both >> 32);
  out.k = 16 - point;
  return true;
}

// The common text of at most 16 bytes after its blanks and sign, read in one pass of 16 bytes:
// nearly every angle of a map or a script. False sends the text the long way.
[[gnu::always_inline]] inline bool ReadShortDecimalQuickly(std::string_view text,
                                                           const char* readableEnd,
                                                           ShortDecimal& out) {
  const char* p = text.data();
  out.negative = TakeBlanksAndSign(p, p + text.size());
  return ReadSixteenBytes(p, text.data() + text.size(), readableEnd, out);
}
#endif

}  // namespace zerft
