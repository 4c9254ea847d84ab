#pragma once
// Forward searches over the input that remember what they have already read.

#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "simd.h"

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

// The test for one byte value, searched with FindByte.
struct IsByte {
  char target;
  std::int64_t Search(std::string_view text, std::int64_t from) const {
    const char* start = text.data() + (from - 1);
    const char* hit =
        simd::FindByte(start, target, text.size() - static_cast<std::size_t>(from - 1));
    return hit ? hit - text.data() + 1 : 0;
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
      if (rest != 0) return from + std::countr_zero(rest);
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
