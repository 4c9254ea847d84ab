#include "line_breaks.h"

#include <cstdint>
#include <cstring>

#include "scan.h"

namespace zerft {

bool HasOnlyCrLfBreaks(std::string_view text) {
  const char* data = text.data();
  const std::size_t size = text.size();
  std::size_t i = 0;
#if defined(__SSE2__)
  // Each LF must stand right after a CR and each CR right before an LF: the LF mask equals the
  // CR mask moved on by one byte, the CR of a block's last byte carried into the next block.
  std::uint64_t carry = 0;
  for (; i + 64 <= size; i += 64) {
    const auto [cr, lf] = CrLfBitsOf(data + i);
    if (lf != ((cr << 1) | carry)) return false;
    carry = cr >> 63;
  }
  if (carry) {
    if (i == size || data[i] != '\n') return false;
    ++i;
  }
#endif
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

std::string NormalizeLineBreaks(std::string_view text) {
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

}  // namespace zerft
