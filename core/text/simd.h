#pragma once
// The SIMD and word tricks of the scans and readers, in one place: operations on sixteen bytes at
// once (SSE2 on x86-64, and under emscripten, which turns SSE2 into WebAssembly SIMD; NEON on
// aarch64; a loop elsewhere), tricks on the eight bytes of a word, and the 64-byte masks that the
// scans take. Each trick has a twin in `scalar` that computes the same a byte at a time: the twin
// says what the trick computes, and the tests hold the two against each other.
//
// A mask has bit k for byte k, the byte at the lowest address in bit 0. A test of sixteen bytes
// gives a lane of ones where it holds and of zeros where it does not; Mask takes the top bit of
// each lane, so that the bytes themselves, whose top bit is set from 0x80 on, may be or-ed into a
// test as "from 0x80 on".

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#elif defined(__aarch64__) && defined(__ARM_NEON)
#include <arm_neon.h>
#endif

namespace zerft::simd {

// Words are read as in memory, their first byte lowest: every target is little-endian.
static_assert(std::endian::native == std::endian::little);

// The eight bytes at `at` (any alignment) as a word.
inline std::uint64_t LoadWord(const char* at) {
  std::uint64_t word;
  std::memcpy(&word, at, sizeof word);
  return word;
}

// The scalar twins, a byte at a time.
namespace scalar {

// Sixteen bytes, one lane each.
struct Bytes16 {
  std::array<std::uint8_t, 16> lanes{};

  // The sixteen bytes at `at`, any alignment.
  static Bytes16 Load(const char* at) {
    Bytes16 bytes;
    std::memcpy(bytes.lanes.data(), at, bytes.lanes.size());
    return bytes;
  }
  // `ch` in every lane.
  static Bytes16 Splat(char ch) {
    Bytes16 bytes;
    bytes.lanes.fill(static_cast<std::uint8_t>(ch));
    return bytes;
  }
};

template <class Test>
Bytes16 EachLane(Bytes16 bytes, Test test) {
  for (std::uint8_t& lane : bytes.lanes) lane = test(lane) ? 0xFF : 0;
  return bytes;
}

// Where a byte equals `ch`.
inline Bytes16 Equal(Bytes16 bytes, char ch) {
  return EachLane(bytes, [&](std::uint8_t b) { return b == static_cast<std::uint8_t>(ch); });
}
// Where a byte lies from `low` to `high`, both included (low <= high, high - low < 255).
inline Bytes16 InRange(Bytes16 bytes, unsigned char low, unsigned char high) {
  return EachLane(bytes, [&](std::uint8_t b) { return b >= low && b <= high; });
}
// Where a byte is at most `most`.
inline Bytes16 AtMost(Bytes16 bytes, unsigned char most) {
  return EachLane(bytes, [&](std::uint8_t b) { return b <= most; });
}
// Where a byte is below `bound`, both read as signed: the bytes from 0x80 on are below any
// bound from 0 to 0x7F.
inline Bytes16 SignedBelow(Bytes16 bytes, char bound) {
  return EachLane(bytes, [&](std::uint8_t b) {
    return static_cast<signed char>(b) < static_cast<signed char>(bound);
  });
}
inline Bytes16 Or(Bytes16 a, Bytes16 b) {
  for (std::size_t k = 0; k < a.lanes.size(); ++k) a.lanes[k] |= b.lanes[k];
  return a;
}
inline Bytes16 And(Bytes16 a, Bytes16 b) {
  for (std::size_t k = 0; k < a.lanes.size(); ++k) a.lanes[k] &= b.lanes[k];
  return a;
}
// The lanes of `a` without those of `b`.
inline Bytes16 Except(Bytes16 a, Bytes16 b) {
  for (std::size_t k = 0; k < a.lanes.size(); ++k) a.lanes[k] &= ~b.lanes[k];
  return a;
}
// The top bit of each lane, bit k for lane k.
inline std::uint32_t Mask(Bytes16 test) {
  std::uint32_t mask = 0;
  for (std::size_t k = 0; k < test.lanes.size(); ++k) {
    mask |= static_cast<std::uint32_t>(test.lanes[k] >> 7) << k;
  }
  return mask;
}

}  // namespace scalar

#if defined(__SSE2__)
// The operations of `scalar`, as SSE2 computes them.
namespace sse2 {

struct Bytes16 {
  __m128i lanes;

  static Bytes16 Load(const char* at) {
    return {_mm_loadu_si128(reinterpret_cast<const __m128i*>(at))};
  }
  static Bytes16 Splat(char ch) { return {_mm_set1_epi8(ch)}; }
};

inline Bytes16 Equal(Bytes16 bytes, char ch) {
  return {_mm_cmpeq_epi8(bytes.lanes, _mm_set1_epi8(ch))};
}
// SSE2 compares bytes as signed only. Adding 0x80 - low moves `low` to the least signed byte,
// -128, and the range onto -128 .. high - low - 128, which is what lies below its moved top: one
// add and one compare. A byte outside moves to high - low - 127 .. 127, at or above that top.
inline Bytes16 InRange(Bytes16 bytes, unsigned char low, unsigned char high) {
  const __m128i moved = _mm_add_epi8(bytes.lanes, _mm_set1_epi8(static_cast<char>(0x80 - low)));
  return {_mm_cmplt_epi8(moved, _mm_set1_epi8(static_cast<char>(high - low - 127)))};
}
// A byte is at most `most` exactly when its unsigned minimum with `most` is itself.
inline Bytes16 AtMost(Bytes16 bytes, unsigned char most) {
  return {_mm_cmpeq_epi8(_mm_min_epu8(bytes.lanes, _mm_set1_epi8(static_cast<char>(most))),
                         bytes.lanes)};
}
inline Bytes16 SignedBelow(Bytes16 bytes, char bound) {
  return {_mm_cmplt_epi8(bytes.lanes, _mm_set1_epi8(bound))};
}
inline Bytes16 Or(Bytes16 a, Bytes16 b) { return {_mm_or_si128(a.lanes, b.lanes)}; }
inline Bytes16 And(Bytes16 a, Bytes16 b) { return {_mm_and_si128(a.lanes, b.lanes)}; }
inline Bytes16 Except(Bytes16 a, Bytes16 b) { return {_mm_andnot_si128(b.lanes, a.lanes)}; }
inline std::uint32_t Mask(Bytes16 test) {
  return static_cast<std::uint32_t>(_mm_movemask_epi8(test.lanes));
}

}  // namespace sse2
namespace native = sse2;

#elif defined(__aarch64__) && defined(__ARM_NEON)
// The operations of `scalar`, as NEON computes them.
namespace neon {

struct Bytes16 {
  uint8x16_t lanes;

  static Bytes16 Load(const char* at) { return {vld1q_u8(reinterpret_cast<const uint8_t*>(at))}; }
  static Bytes16 Splat(char ch) { return {vdupq_n_u8(static_cast<std::uint8_t>(ch))}; }
};

inline Bytes16 Equal(Bytes16 bytes, char ch) {
  return {vceqq_u8(bytes.lanes, vdupq_n_u8(static_cast<std::uint8_t>(ch)))};
}
// NEON compares unsigned bytes: a byte lies in the range when its distance above `low`, taken
// modulo 256, is at most high - low.
inline Bytes16 InRange(Bytes16 bytes, unsigned char low, unsigned char high) {
  return {vcleq_u8(vsubq_u8(bytes.lanes, vdupq_n_u8(low)),
                   vdupq_n_u8(static_cast<std::uint8_t>(high - low)))};
}
inline Bytes16 AtMost(Bytes16 bytes, unsigned char most) {
  return {vcleq_u8(bytes.lanes, vdupq_n_u8(most))};
}
inline Bytes16 SignedBelow(Bytes16 bytes, char bound) {
  return {vcltq_s8(vreinterpretq_s8_u8(bytes.lanes), vdupq_n_s8(static_cast<std::int8_t>(bound)))};
}
inline Bytes16 Or(Bytes16 a, Bytes16 b) { return {vorrq_u8(a.lanes, b.lanes)}; }
inline Bytes16 And(Bytes16 a, Bytes16 b) { return {vandq_u8(a.lanes, b.lanes)}; }
inline Bytes16 Except(Bytes16 a, Bytes16 b) { return {vbicq_u8(a.lanes, b.lanes)}; }
// NEON has no movemask: the top bit of each lane is spread over the lane by a signed shift,
// kept as the lane's own bit of its half (1, 2, 4 ... 128), and each half's eight bits, all
// different, are summed into a byte.
inline std::uint32_t Mask(Bytes16 test) {
  static constexpr std::uint8_t kBits[16] = {1, 2, 4, 8, 16, 32, 64, 128,
                                             1, 2, 4, 8, 16, 32, 64, 128};
  const uint8x16_t tops = vreinterpretq_u8_s8(vshrq_n_s8(vreinterpretq_s8_u8(test.lanes), 7));
  const uint8x16_t bits = vandq_u8(tops, vld1q_u8(kBits));
  const std::uint32_t low = vaddv_u8(vget_low_u8(bits));
  const std::uint32_t high = vaddv_u8(vget_high_u8(bits));
  return low | high << 8;
}

}  // namespace neon
namespace native = neon;

#else
namespace native = scalar;
#endif

// The operations of the target, the fastest it has.
using native::And;
using native::AtMost;
using native::Equal;
using native::Except;
using native::InRange;
using native::Mask;
using native::Or;
using native::SignedBelow;
using Bytes16 = native::Bytes16;

// The 64-byte masks of the scans, each of the 64 bytes at `bytes` (all readable).

// Where the bytes equal `a`, and where they equal `b`.
struct TwoValueMasks {
  std::uint64_t a = 0;
  std::uint64_t b = 0;
};
// TwoValueMasks, and in `low` the bytes up to " " (blanks, tabs, line breaks, the other control
// bytes) and those from 0x80 on: those below "!" as signed bytes, one compare.
struct TwoValueAndLowMasks {
  TwoValueMasks equal;
  std::uint64_t low = 0;
};

namespace scalar {

inline TwoValueMasks EqualMasks64(const char* bytes, char a, char b) {
  TwoValueMasks masks;
  for (int k = 0; k < 64; ++k) {
    masks.a |= std::uint64_t{bytes[k] == a} << k;
    masks.b |= std::uint64_t{bytes[k] == b} << k;
  }
  return masks;
}
inline TwoValueAndLowMasks EqualAndLowMasks64(const char* bytes, char a, char b) {
  TwoValueAndLowMasks masks;
  masks.equal = EqualMasks64(bytes, a, b);
  for (int k = 0; k < 64; ++k) {
    const auto byte = static_cast<unsigned char>(bytes[k]);
    masks.low |= std::uint64_t{byte <= ' ' || byte >= 0x80} << k;
  }
  return masks;
}
// Where the bytes are at most `most`.
inline std::uint64_t AtMostMask64(const char* bytes, unsigned char most) {
  std::uint64_t mask = 0;
  for (int k = 0; k < 64; ++k) {
    mask |= std::uint64_t{static_cast<unsigned char>(bytes[k]) <= most} << k;
  }
  return mask;
}
// Where byte k is `first` and byte k + 1 `second`: 65 bytes are read.
inline std::uint64_t PairMask64(const char* bytes, char first, char second) {
  std::uint64_t mask = 0;
  for (int k = 0; k < 64; ++k) {
    mask |= std::uint64_t{bytes[k] == first && bytes[k + 1] == second} << k;
  }
  return mask;
}

}  // namespace scalar

// Each block of sixteen is loaded once for all the masks taken of it.
inline TwoValueMasks EqualMasks64(const char* bytes, char a, char b) {
  TwoValueMasks masks;
  for (int part = 0; part < 4; ++part) {
    const Bytes16 block = Bytes16::Load(bytes + 16 * part);
    masks.a |= std::uint64_t{Mask(Equal(block, a))} << (16 * part);
    masks.b |= std::uint64_t{Mask(Equal(block, b))} << (16 * part);
  }
  return masks;
}
inline TwoValueAndLowMasks EqualAndLowMasks64(const char* bytes, char a, char b) {
  TwoValueAndLowMasks masks;
  for (int part = 0; part < 4; ++part) {
    const Bytes16 block = Bytes16::Load(bytes + 16 * part);
    const int shift = 16 * part;
    masks.equal.a |= std::uint64_t{Mask(Equal(block, a))} << shift;
    masks.equal.b |= std::uint64_t{Mask(Equal(block, b))} << shift;
    masks.low |= std::uint64_t{Mask(SignedBelow(block, ' ' + 1))} << shift;
  }
  return masks;
}
inline std::uint64_t AtMostMask64(const char* bytes, unsigned char most) {
  std::uint64_t mask = 0;
  for (int part = 0; part < 4; ++part) {
    mask |= std::uint64_t{Mask(AtMost(Bytes16::Load(bytes + 16 * part), most))} << (16 * part);
  }
  return mask;
}
// The bytes at k and at k + 1, loaded as two blocks one byte apart, compared lane by lane.
inline std::uint64_t PairMask64(const char* bytes, char first, char second) {
  std::uint64_t mask = 0;
  for (int part = 0; part < 4; ++part) {
    const Bytes16 here = Bytes16::Load(bytes + 16 * part);
    const Bytes16 next = Bytes16::Load(bytes + 16 * part + 1);
    mask |= std::uint64_t{Mask(And(Equal(here, first), Equal(next, second)))} << (16 * part);
  }
  return mask;
}

// Word tricks: the eight bytes of a word at once, in integer steps.

namespace scalar {

// Whether a byte of `word` is from 0x80 on.
inline bool HasHighByte(std::uint64_t word) {
  for (int k = 0; k < 8; ++k) {
    if (((word >> (8 * k)) & 0x80) != 0) return true;
  }
  return false;
}
// Nonzero exactly when a byte of `word` is below `bound`.
inline std::uint64_t BelowFlags(std::uint64_t word, unsigned char bound) {
  for (int k = 0; k < 8; ++k) {
    if (((word >> (8 * k)) & 0xFF) < bound) return 1;
  }
  return 0;
}
// Nonzero exactly when a byte of `word` is `ch`.
inline std::uint64_t EqualFlags(std::uint64_t word, char ch) {
  for (int k = 0; k < 8; ++k) {
    if (((word >> (8 * k)) & 0xFF) == static_cast<unsigned char>(ch)) return 1;
  }
  return 0;
}
// The top bit of each byte of `word` that is no decimal digit.
inline std::uint64_t NonDigitBits(std::uint64_t word) {
  std::uint64_t bits = 0;
  for (int k = 0; k < 8; ++k) {
    const auto byte = static_cast<unsigned>((word >> (8 * k)) & 0xFF);
    if (byte < '0' || byte > '9') bits |= std::uint64_t{0x80} << (8 * k);
  }
  return bits;
}
// The number of decimal digits that `word` starts with, 0 to 8.
inline int LeadingDigitCount(std::uint64_t word) {
  int count = 0;
  while (count < 8 && ((word >> (8 * count)) & 0xFF) - '0' <= 9) ++count;
  return count;
}
// The number of decimal digits that end `word`, 0 to 8.
inline int TrailingDigitCount(std::uint64_t word) {
  int count = 0;
  while (count < 8 && ((word >> (8 * (7 - count))) & 0xFF) - '0' <= 9) ++count;
  return count;
}
// The value of the last `count` bytes of `word` (1 to 8), all digits.
inline std::int64_t LastDigitsValue(std::uint64_t word, int count) {
  std::int64_t value = 0;
  for (int k = 8 - count; k < 8; ++k) {
    value = 10 * value + static_cast<int>((word >> (8 * k)) & 0xFF) - '0';
  }
  return value;
}

}  // namespace scalar

constexpr std::uint64_t kEachByte = 0x0101010101010101u;  // times a byte: it in every byte
constexpr std::uint64_t kHighBits = 0x8080808080808080u;

// Whether a byte of `word` is from 0x80 on.
inline bool HasHighByte(std::uint64_t word) { return (word & kHighBits) != 0; }

// Nonzero exactly when a byte of `word` is below `bound` (1 to 0x80); the bits say nothing more,
// so that the flags of several tests may be or-ed and looked at once. Taken the bound, a byte
// below it becomes byte - bound + 256, at least 0x80, while its own top bit is clear: it is
// flagged. A byte at or above the bound becomes byte - bound, whose top bit is set only when its
// own is, which ~word clears. Only a byte below the bound borrows from the next, so the first of
// them takes no borrow and is flagged.
inline std::uint64_t BelowFlags(std::uint64_t word, unsigned char bound) {
  return (word - bound * kEachByte) & ~word & kHighBits;
}

// Nonzero exactly when a byte of `word` is `ch`, as BelowFlags: the xor makes that byte zero.
inline std::uint64_t EqualFlags(std::uint64_t word, char ch) {
  return BelowFlags(word ^ (static_cast<unsigned char>(ch) * kEachByte), 1);
}

// The top bit of each byte of `word` that is no decimal digit. The xor makes a digit 0 to 9 and
// any other byte 10 or more: one whose top bit is set, or whose low seven bits reach the top bit
// when 0x76 is added to them, which carries into no other byte (0x7F + 0x76 is below 0x100).
inline std::uint64_t NonDigitBits(std::uint64_t word) {
  const std::uint64_t values = word ^ ('0' * kEachByte);
  return (((values & ~kHighBits) + 0x76 * kEachByte) | values) & kHighBits;
}

// The number of decimal digits that `word` starts with, 0 to 8.
inline int LeadingDigitCount(std::uint64_t word) {
  const std::uint64_t others = NonDigitBits(word);
  return others != 0 ? std::countr_zero(others) >> 3 : 8;
}

// The number of decimal digits that end `word`, 0 to 8.
inline int TrailingDigitCount(std::uint64_t word) {
  const std::uint64_t others = NonDigitBits(word);
  return others != 0 ? std::countl_zero(others) >> 3 : 8;
}

// The value of the last `count` bytes of `word` (1 to 8), all digits. The bytes before them
// become "0", all bytes their digit values, and neighbours are summed into pairs, fours and
// eights, each step in the lanes of the one before: no sum carries out of its lane.
inline std::int64_t LastDigitsValue(std::uint64_t word, int count) {
  const std::uint64_t kept = ~std::uint64_t{0} << (8 * (8 - count));
  std::uint64_t v = ((word & kept) | ('0' * kEachByte & ~kept)) - '0' * kEachByte;
  v = (v * 10 + (v >> 8)) & 0x00FF00FF00FF00FFu;
  v = (v * 100 + (v >> 16)) & 0x0000FFFF0000FFFFu;
  v = (v * 10000 + (v >> 32)) & 0xFFFFFFFFu;
  return static_cast<std::int64_t>(v);
}

// Whether the `size` bytes at `a` and at `b` are equal, for 8 <= size <= 24: three words, the
// second at 8 or overlapping the first, the last ending at the end, cover them all.
inline bool SameShortBytes(const char* a, const char* b, std::size_t size) {
  const std::size_t middle = size > 16 ? 8 : size - 8;
  return ((LoadWord(a) ^ LoadWord(b)) | (LoadWord(a + middle) ^ LoadWord(b + middle)) |
          (LoadWord(a + size - 8) ^ LoadWord(b + size - 8))) == 0;
}

// The first byte `ch` among the `size` bytes at `at`, or null, as memchr gives it: sixteen bytes
// compared at once, the first set bit of their mask the first byte found, then the last few one
// at a time.
inline const char* FindByteBySixteen(const char* at, char ch, std::size_t size) {
  const char* const end = at + size;
  for (; end - at >= 16; at += 16) {
    const std::uint32_t found = Mask(Equal(Bytes16::Load(at), ch));
    if (found != 0) return at + std::countr_zero(found);
  }
  for (; at != end; ++at) {
    if (*at == ch) return at;
  }
  return nullptr;
}

// The first byte `ch` among the `size` bytes at `at`, or null. The C libraries of x86-64 and
// aarch64 search with vectors; emscripten's goes a byte, then a word at a time, which
// FindByteBySixteen beats there.
inline const char* FindByte(const char* at, char ch, std::size_t size) {
#if defined(__EMSCRIPTEN__)
  return FindByteBySixteen(at, ch, size);
#else
  return static_cast<const char*>(std::memchr(at, ch, size));
#endif
}

// Whether the `size` bytes at `a` and at `b` are equal, as memcmp(a, b, size) == 0 tells, for
// any size, both ranges readable for `size` bytes. Words of 8 from the start and one more ending
// at the end cover a size from 8 on; below it, two 4-, 2- or 1-byte pieces, the first at the start
// and the second ending at the end, cover it (they overlap where size is no power of two). Each
// piece is compared by xor and the differences or-ed: the bytes are equal exactly when no bit
// differs. With a size known when compiled (a constant text) this becomes a few loads, where
// WebAssembly's compiler would otherwise call its libc's byte-wise memcmp.
inline bool SameBytes(const char* a, const char* b, std::size_t size) {
  const auto differs = [&](auto piece, std::size_t at) {
    decltype(piece) left;
    decltype(piece) right;
    std::memcpy(&left, a + at, sizeof piece);
    std::memcpy(&right, b + at, sizeof piece);
    return static_cast<std::uint64_t>(left ^ right);
  };
  if (size >= 8) {
    std::uint64_t difference = 0;
    for (std::size_t k = 0; k + 8 < size; k += 8) difference |= differs(std::uint64_t{}, k);
    return (difference | differs(std::uint64_t{}, size - 8)) == 0;
  }
  if (size >= 4) return (differs(std::uint32_t{}, 0) | differs(std::uint32_t{}, size - 4)) == 0;
  if (size >= 2) return (differs(std::uint16_t{}, 0) | differs(std::uint16_t{}, size - 2)) == 0;
  return size == 0 || *a == *b;
}

// Whether texts `a` and `b` are the same bytes, as `a == b` tells, by SameBytes.
inline bool SameText(std::string_view a, std::string_view b) {
  return a.size() == b.size() && SameBytes(a.data(), b.data(), a.size());
}

}  // namespace zerft::simd
