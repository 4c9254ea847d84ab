#pragma once
// Whole-text scans that the readers and the loader run over every byte, 64 bytes a
// step with SSE2.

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

// Whether `ch` is a byte that an XML attribute value holds only escaped, or one that may start a
// character XML has not (EF, of U+FFFE and U+FFFF): the control characters, "&", "<", ">", the
// double quote and EF; with kAnyHigh, every byte from 0x80 on instead of EF alone.
template <bool kAnyHigh>
constexpr bool IsXmlSpecialByte(unsigned char ch) {
  return ch < 0x20 || ch == '&' || ch == '<' || ch == '>' || ch == '"' ||
         (kAnyHigh ? ch >= 0x80 : ch == 0xEF);
}

#if defined(__SSE2__)
// The bytes of IsXmlSpecialByte<kAnyHigh> among the 16 at `block`, bit i for byte i.
template <bool kAnyHigh>
std::uint32_t XmlSpecialBits(const char* block) {
  const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block));
  auto equal = [&](char ch) { return _mm_cmpeq_epi8(bytes, _mm_set1_epi8(ch)); };
  // A byte below 0x20 is its own minimum with 0x1F; a byte from 0x80 on has its top bit, which
  // is all that the mask takes of each byte.
  const __m128i control = _mm_cmpeq_epi8(_mm_min_epu8(bytes, _mm_set1_epi8(0x1F)), bytes);
  const __m128i found = _mm_or_si128(
      _mm_or_si128(_mm_or_si128(control, equal('&')), _mm_or_si128(equal('<'), equal('>'))),
      _mm_or_si128(equal('"'), kAnyHigh ? bytes : equal(static_cast<char>(0xEF))));
  return static_cast<std::uint32_t>(_mm_movemask_epi8(found));
}
#endif

// Finds, going forward, the positions k in 1..last where bytes k and k + 1 are `first` and
// `second`; byte last + 1 must lie inside the text. It keeps the 64 positions that it looked at
// last as a mask, so that a search that starts among them, where the one before found its pair,
// looks at none of their bytes again.
class BytePairFinder {
 public:
  BytePairFinder(std::string_view text, std::int64_t last, char first, char second)
      : data_(text.data()), last_(last), first_(first), second_(second) {}

  // The first such position at or after `from` (at least 1), or 0.
  std::int64_t Next(std::int64_t from);

 private:
  // The pairs at positions k .. k + 63, all of them at most `last`: bit i for position k + i.
  std::uint64_t MaskAt(std::int64_t k) const;

  const char* data_;
  std::int64_t last_;
  char first_;
  char second_;
  std::int64_t base_ = 0;  // the position of mask bit 0; 0 when nothing is kept
  std::uint64_t mask_ = 0;
};

}  // namespace zerft
