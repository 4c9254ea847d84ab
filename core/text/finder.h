#pragma once
// Forward searches over the input that remember what they have already read.

#include <cstdint>
#include <cstring>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zerft {

// Finds the first position at or after a start whose byte passes `Test`. It remembers the stretch
// it searched last (from its start to the byte found, or to the end): a search that starts inside
// that stretch is answered without reading a byte, so the many searches that a run of overlapping
// elements makes towards one far target cost one scan in all.
template <class Test>
class CachedFinder {
 public:
  CachedFinder(std::string_view text, Test test) : text_(text), test_(test) {}

  // The position, or 0 when no byte from `from` to the end passes.
  std::int64_t Find(std::int64_t from) {
    const auto length = static_cast<std::int64_t>(text_.size());
    if (from < 1) from = 1;
    if (from > length) return 0;
    if (from >= searchedFrom_ && from <= searchedTo_) return found_;
    found_ = test_.Search(text_, from);
    searchedFrom_ = from;
    searchedTo_ = found_ ? found_ : length;
    return found_;
  }

 private:
  std::string_view text_;
  Test test_;
  std::int64_t searchedFrom_ = 1;
  std::int64_t searchedTo_ = 0;  // empty: nothing searched yet
  std::int64_t found_ = 0;
};

// The test for one byte value, searched with memchr.
struct IsByte {
  char target;
  std::int64_t Search(std::string_view text, std::int64_t from) const {
    const char* start = text.data() + (from - 1);
    const void* hit = std::memchr(start, target, text.size() - static_cast<std::size_t>(from - 1));
    return hit ? static_cast<const char*>(hit) - text.data() + 1 : 0;
  }
};

// The test for a byte above the digit "0": where a lead-trimmed field starts.
struct IsAboveDigitZero {
  std::int64_t Search(std::string_view text, std::int64_t from) const {
    for (auto k = static_cast<std::size_t>(from - 1); k < text.size(); ++k) {
      if (static_cast<unsigned char>(text[k]) > '0') return static_cast<std::int64_t>(k) + 1;
    }
    return 0;
  }
};

// Where the 64 bytes at `bytes` (all readable) equal `a` and where they equal `b`: bit j for byte
// j.
struct BytePairBits {
  std::uint64_t a = 0;
  std::uint64_t b = 0;
};
inline BytePairBits BitsOfBytePair(const char* bytes, char a, char b) {
  BytePairBits bits;
#if defined(__SSE2__)
  const __m128i as = _mm_set1_epi8(a);
  const __m128i bs = _mm_set1_epi8(b);
  for (int part = 0; part < 4; ++part) {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + 16 * part));
    bits.a |= std::uint64_t{static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, as)))}
              << (16 * part);
    bits.b |= std::uint64_t{static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, bs)))}
              << (16 * part);
  }
#else
  for (int k = 0; k < 64; ++k) {
    bits.a |= std::uint64_t{bytes[k] == a} << k;
    bits.b |= std::uint64_t{bytes[k] == b} << k;
  }
#endif
  return bits;
}

// BitsOfBytePair of the 64 bytes at `bytes` (all readable), and in `low` at least the bytes up to
// " " (blanks, tabs, line breaks, the other control bytes), maybe also some from 0x80 on: one pass
// over the bytes for both. With SSE2 the bytes compare as signed, so those from 0x80 on are
// below " " too; a caller takes `low` as "may hold a blank".
struct BytePairAndLowBits {
  BytePairBits pair;
  std::uint64_t low = 0;
};
inline BytePairAndLowBits BitsOfBytePairAndLow(const char* bytes, char a, char b) {
  BytePairAndLowBits bits;
#if defined(__SSE2__)
  const __m128i as = _mm_set1_epi8(a);
  const __m128i bs = _mm_set1_epi8(b);
  const __m128i aboveBlank = _mm_set1_epi8(' ' + 1);
  for (int part = 0; part < 4; ++part) {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + 16 * part));
    const int shift = 16 * part;
    bits.pair.a |=
        std::uint64_t{static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, as)))} << shift;
    bits.pair.b |=
        std::uint64_t{static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, bs)))} << shift;
    bits.low |=
        std::uint64_t{static_cast<unsigned>(_mm_movemask_epi8(_mm_cmplt_epi8(block, aboveBlank)))}
        << shift;
  }
#else
  bits.pair = BitsOfBytePair(bytes, a, b);
  for (int k = 0; k < 64; ++k) {
    bits.low |= std::uint64_t{static_cast<unsigned char>(bytes[k]) <= ' '} << k;
  }
#endif
  return bits;
}

// Where the 64 bytes at `bytes` (all readable) are below `bound` as unsigned bytes: bit j for byte
// j. With SSE2, a byte is below the bound exactly when its minimum with bound - 1 is itself.
inline std::uint64_t BitsOfBytesBelow(const char* bytes, unsigned char bound) {
  std::uint64_t bits = 0;
#if defined(__SSE2__)
  const __m128i most = _mm_set1_epi8(static_cast<char>(bound - 1));
  for (int part = 0; part < 4; ++part) {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + 16 * part));
    const __m128i below = _mm_cmpeq_epi8(_mm_min_epu8(block, most), block);
    bits |= std::uint64_t{static_cast<unsigned>(_mm_movemask_epi8(below))} << (16 * part);
  }
#else
  for (int k = 0; k < 64; ++k) {
    bits |= std::uint64_t{static_cast<unsigned char>(bytes[k]) < bound} << k;
  }
#endif
  return bits;
}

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
