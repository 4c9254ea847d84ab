#include "line_breaks.h"

#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zerft {

bool HasOnlyCrLfBreaks(std::string_view text) {
  const char* data = text.data();
  const std::size_t size = text.size();
  std::size_t i = 0;
#if defined(__SSE2__)
  // Each LF must stand right after a CR and each CR right before an LF: the LF mask equals the
  // CR mask moved on by one byte, the CR of a block's last byte carried into the next block.
  const __m128i crs = _mm_set1_epi8('\r');
  const __m128i lfs = _mm_set1_epi8('\n');
  std::uint64_t carry = 0;
  for (; i + 64 <= size; i += 64) {
    std::uint64_t cr = 0;
    std::uint64_t lf = 0;
    for (int part = 0; part < 4; ++part) {
      const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i + 16 * part));
      cr |= static_cast<std::uint64_t>(
                static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, crs))))
            << (16 * part);
      lf |= static_cast<std::uint64_t>(
                static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, lfs))))
            << (16 * part);
    }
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
