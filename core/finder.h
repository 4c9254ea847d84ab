#pragma once
// Forward searches over the input that remember their last answer.

#include <cstdint>
#include <cstring>
#include <string_view>

namespace zerft {

// Finds the first 1-based position at or after a start whose byte passes `Test`. It remembers the
// stretch it searched last (from its start to the byte found, or to the end): a search that starts
// inside that stretch is answered without reading a byte, so the many searches that a run of
// overlapping elements makes towards one far target cost one scan in all.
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

// The test for a byte above "0" (48, unsigned): where a lead-trimmed field starts.
struct IsAboveZero {
  std::int64_t Search(std::string_view text, std::int64_t from) const {
    for (auto k = static_cast<std::size_t>(from - 1); k < text.size(); ++k) {
      if (static_cast<unsigned char>(text[k]) > '0') return static_cast<std::int64_t>(k) + 1;
    }
    return 0;
  }
};

}  // namespace zerft
