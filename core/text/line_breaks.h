#pragma once
// The line-break rule of loading a text.

#include <cstddef>
#include <string>
#include <string_view>

namespace zerft {

// What a text's line breaks are made of: the bytes CR and LF, or the UTF-16 code units 000D and
// 000A in either byte order, two bytes each. Read byte by byte, UTF-16 breaks would be mistaken
// for lone CRs and LFs among zero bytes.
enum class BreakUnits { kBytes, kUtf16LittleEndian, kUtf16BigEndian };

// The units of `text`: UTF-16 when it starts with a byte order mark (FF FE little-endian, FE FF
// big-endian), bytes for every other text.
BreakUnits BreakUnitsOf(std::string_view text);

// The bytes of one unit: 1, or 2 for UTF-16.
constexpr std::size_t UnitSize(BreakUnits units) { return units == BreakUnits::kBytes ? 1 : 2; }

// A CR LF break in `units`.
constexpr std::string_view CrLfOf(BreakUnits units) {
  using namespace std::string_view_literals;
  switch (units) {
    case BreakUnits::kUtf16LittleEndian:
      return "\r\0\n\0"sv;
    case BreakUnits::kUtf16BigEndian:
      return "\0\r\0\n"sv;
    case BreakUnits::kBytes:
      break;
  }
  return "\r\n"sv;
}

// True when every CR of `text` is followed by an LF and every LF preceded by a CR, CR and LF
// being of `units`.
bool HasOnlyCrLfBreaks(std::string_view text, BreakUnits units = BreakUnits::kBytes);

// `text` with every line break made CR LF: CR LF stays, a lone LF and a lone CR become CR LF, so
// LF CR and CR CR are two breaks each. Every other byte, zero bytes included, stays; in UTF-16,
// the units are read from the first byte on (the byte order mark is a unit like any other), and
// an odd last byte, which is no whole unit, stays as well.
std::string NormalizeLineBreaks(std::string_view text, BreakUnits units = BreakUnits::kBytes);

}  // namespace zerft
