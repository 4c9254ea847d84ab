#include "line_breaks.h"

#include <cstdint>
#include <cstring>

#include "simd.h"

namespace zerft {

namespace {

bool HasOnlyCrLfByteBreaks(std::string_view text) {
  const char* data = text.data();
  const std::size_t size = text.size();
  std::size_t i = 0;
  // Each LF must stand right after a CR and each CR right before an LF: the LF mask equals the
  // CR mask moved on by one byte, the CR of a block's last byte carried into the next block.
  std::uint64_t carry = 0;
  for (; i + 64 <= size; i += 64) {
    const auto [cr, lf] = simd::EqualMasks64(data + i, '\r', '\n');
    if (lf != ((cr << 1) | carry)) return false;
    carry = cr >> 63;
  }
  if (carry) {
    if (i == size || data[i] != '\n') return false;
    ++i;
  }
  for (; i < size; ++i) {
    if (data[i] == '\r') {
      if (i + 1 == size || data[i + 1] != '\n') return false;
      ++i;
    } else if (data[i] == '\n') {
      return false;
    }
  }
  return true;
}

std::string NormalizeByteBreaks(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 16);
  const std::size_t size = text.size();
  std::size_t i = 0;
  while (i < size) {
    // Copy the stretch up to the next CR or LF in one piece.
    std::size_t j = i;
    while (j < size && text[j] != '\r' && text[j] != '\n') ++j;
    out.append(text.data() + i, j - i);
    if (j == size) break;
    out += "\r\n";
    i = (text[j] == '\r' && j + 1 < size && text[j + 1] == '\n') ? j + 2 : j + 1;
  }
  return out;
}

// The whole UTF-16 code units of a text, read in one byte order.
class Utf16Units {
 public:
  Utf16Units(std::string_view text, bool bigEndian)
      : text_(text), end_(text.size() & ~std::size_t{1}), bigEndian_(bigEndian) {}

  // The byte just past the last whole unit.
  std::size_t End() const { return end_; }
  // The unit at byte `i`, an even offset below End().
  char16_t At(std::size_t i) const {
    const auto first = static_cast<unsigned char>(text_[i]);
    const auto second = static_cast<unsigned char>(text_[i + 1]);
    return static_cast<char16_t>(bigEndian_ ? first << 8 | second : second << 8 | first);
  }
  bool IsCr(std::size_t i) const { return At(i) == u'\r'; }
  bool IsLf(std::size_t i) const { return At(i) == u'\n'; }

 private:
  std::string_view text_;
  std::size_t end_;
  bool bigEndian_;
};

bool HasOnlyCrLfUnitBreaks(const Utf16Units& units) {
  for (std::size_t i = 0; i < units.End(); i += 2) {
    if (units.IsCr(i)) {
      if (i + 2 == units.End() || !units.IsLf(i + 2)) return false;
      i += 2;
    } else if (units.IsLf(i)) {
      return false;
    }
  }
  return true;
}

std::string NormalizeUnitBreaks(std::string_view text, const Utf16Units& units,
                                std::string_view crLf) {
  std::string out;
  out.reserve(text.size() + text.size() / 16);
  const std::size_t end = units.End();
  std::size_t i = 0;
  while (i < end) {
    std::size_t j = i;
    while (j < end && !units.IsCr(j) && !units.IsLf(j)) j += 2;
    out.append(text.data() + i, j - i);
    i = j;
    if (j == end) break;
    out += crLf;
    i = (units.IsCr(j) && j + 2 < end && units.IsLf(j + 2)) ? j + 4 : j + 2;
  }
  out.append(text.substr(i));  // the odd last byte, if there is one
  return out;
}

}  // namespace

BreakUnits BreakUnitsOf(std::string_view text) {
  if (text.starts_with("\xFF\xFE")) return BreakUnits::kUtf16LittleEndian;
  if (text.starts_with("\xFE\xFF")) return BreakUnits::kUtf16BigEndian;
  return BreakUnits::kBytes;
}

bool HasOnlyCrLfBreaks(std::string_view text, BreakUnits units) {
  if (units == BreakUnits::kBytes) return HasOnlyCrLfByteBreaks(text);
  return HasOnlyCrLfUnitBreaks(Utf16Units(text, units == BreakUnits::kUtf16BigEndian));
}

std::string NormalizeLineBreaks(std::string_view text, BreakUnits units) {
  if (units == BreakUnits::kBytes) return NormalizeByteBreaks(text);
  return NormalizeUnitBreaks(text, Utf16Units(text, units == BreakUnits::kUtf16BigEndian),
                             CrLfOf(units));
}

}  // namespace zerft
