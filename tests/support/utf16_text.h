#pragma once
// UTF-16 texts as the bytes of a file, for the tests of what reads them.

#include <string>
#include <string_view>

namespace zerft::testing {

// The code units of `text` as bytes, big-endian or little-endian; a byte order mark is the unit
// U+FEFF at the start of `text`.
inline std::string Utf16Bytes(std::u16string_view text, bool bigEndian) {
  std::string bytes;
  for (const char16_t unit : text) {
    const char high = static_cast<char>(unit >> 8);
    const char low = static_cast<char>(unit & 0xFF);
    bytes += bigEndian ? high : low;
    bytes += bigEndian ? low : high;
  }
  return bytes;
}

}  // namespace zerft::testing
