#pragma once
// Whole-text scans that the readers and the loader run over every byte, sixteen or 64 bytes a
// step (simd.h).

#include <cstdint>
#include <string_view>

#include "simd.h"

namespace zerft {

// Whether `ch` is a byte that an XML attribute value holds only escaped, or one that may start a
// character XML has not (EF, of U+FFFE and U+FFFF): the control characters, "&", "<", ">", the
// double quote and EF; with kAnyHigh, every byte from 0x80 on instead of EF alone.
template <bool kAnyHigh>
constexpr bool IsXmlSpecialByte(unsigned char ch) {
  return ch < 0x20 || ch == '&' || ch == '<' || ch == '>' || ch == '"' ||
         (kAnyHigh ? ch >= 0x80 : ch == 0xEF);
}

// The bytes of IsXmlSpecialByte<kAnyHigh> among the 16 at `block`, bit k for byte k.
template <bool kAnyHigh>
std::uint32_t XmlSpecialMask16(const char* block) {
  using simd::Equal;
  using simd::Or;
  const simd::Bytes16 bytes = simd::Bytes16::Load(block);
  // The bytes themselves stand for "from 0x80 on" (simd.h: a mask takes the top bits).
  const simd::Bytes16 found =
      Or(Or(Or(simd::AtMost(bytes, 0x1F), Equal(bytes, '&')),
            Or(Equal(bytes, '<'), Equal(bytes, '>'))),
         Or(Equal(bytes, '"'), kAnyHigh ? bytes : Equal(bytes, static_cast<char>(0xEF))));
  return simd::Mask(found);
}

// Whether any of the eight bytes of `word` is one of IsXmlSpecialByte<kAnyHigh>: the flags of
// simd.h, or-ed, looked at once.
template <bool kAnyHigh>
bool HasXmlSpecialByteInWord(std::uint64_t word) {
  using simd::EqualFlags;
  const std::uint64_t high =
      kAnyHigh ? word & simd::kHighBits : EqualFlags(word, static_cast<char>(0xEF));
  return (simd::BelowFlags(word, 0x20) | EqualFlags(word, '&') | EqualFlags(word, '<') |
          EqualFlags(word, '>') | EqualFlags(word, '"') | high) != 0;
}

// Whether `text` holds a byte of IsXmlSpecialByte<kAnyHigh>: sixteen or eight bytes a step, the
// last step overlapping the one before.
template <bool kAnyHigh>
bool HasXmlSpecialByte(std::string_view text) {
  const char* const at = text.data();
  const std::size_t size = text.size();
  if (size < 8) {
    for (std::size_t k = 0; k < size; ++k) {
      if (IsXmlSpecialByte<kAnyHigh>(static_cast<unsigned char>(at[k]))) return true;
    }
    return false;
  }
  if (size >= 16) {
    auto special = [](const char* block) { return XmlSpecialMask16<kAnyHigh>(block) != 0; };
    bool any = special(at + size - 16);
    for (std::size_t k = 0; k + 16 < size; k += 16) any = any || special(at + k);
    return any;
  }
  bool special = HasXmlSpecialByteInWord<kAnyHigh>(simd::LoadWord(at + size - 8));
  for (std::size_t k = 0; k + 8 < size; k += 8) {
    special = special || HasXmlSpecialByteInWord<kAnyHigh>(simd::LoadWord(at + k));
  }
  return special;
}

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
  const char* data_;
  std::int64_t last_;
  char first_;
  char second_;
  std::int64_t base_ = 0;  // the position of mask bit 0; 0 when nothing is kept
  std::uint64_t mask_ = 0;
};

}  // namespace zerft
