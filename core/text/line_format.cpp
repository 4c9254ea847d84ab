#include "line_format.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>

#include "bit_copy.h"
#include "wide_product.h"

namespace zerft {

namespace {

constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// Writes `value` as decimal digits ending just before `end`; returns where they start.
char* WriteDigits(char* end, std::uint64_t value) {
  while (value >= 100) {
    end -= 2;
    std::memcpy(end, kDigitPairs + 2 * (value % 100), 2);
    value /= 100;
  }
  if (value >= 10) {
    end -= 2;
    std::memcpy(end, kDigitPairs + 2 * value, 2);
  } else {
    *--end = static_cast<char>('0' + value);
  }
  return end;
}

// Writes "." and the six digits of `millionths` (below 10^6) at `out`.
void WriteDecimals(char* out, std::uint32_t millionths) {
  const std::uint32_t high = millionths / 10000;
  const std::uint32_t low = millionths % 10000;
  out[0] = '.';
  std::memcpy(out + 1, kDigitPairs + 2 * high, 2);
  std::memcpy(out + 3, kDigitPairs + 2 * (low / 100), 2);
  std::memcpy(out + 5, kDigitPairs + 2 * (low % 100), 2);
}

// The rare results, out of line so that the common one needs few registers: an integer of up to
// 39 digits (mantissa × 2^exponent, exponent ≥ 0) with six zeros as decimals.
[[gnu::noinline]] char* WriteWholeNumber(char* out, std::uint64_t mantissa, int exponent) {
  unsigned __int128 whole = static_cast<unsigned __int128>(mantissa) << exponent;
  char digits[40];
  char* start = digits + sizeof digits;
  do {
    *--start = static_cast<char>('0' + static_cast<int>(whole % 10));
    whole /= 10;
  } while (whole != 0);
  const auto count = static_cast<std::size_t>(digits + sizeof digits - start);
  std::memcpy(out, start, count);
  std::memcpy(out + count, ".000000", 7);
  return out + count + 7;
}

// An integer part of five digits or more, and the six decimals in `rest`.
[[gnu::noinline]] char* WriteLongFixed6(char* out, std::uint64_t whole, std::uint32_t rest) {
  int digits = 5;
  for (std::uint64_t bound = 100000; whole >= bound; bound *= 10) ++digits;
  out += digits;
  WriteDigits(out, whole);
  WriteDecimals(out, rest);
  return out + 7;
}

}  // namespace

char* WriteFixed6(char* out, float value) {
  const auto bits = BitCopy<std::uint32_t>(value);
  // The sign of an angle is as likely one way as the other: written without a branch.
  *out = '-';
  out += bits >> 31;
  const std::uint32_t biased = (bits >> 23) & 0xFF;
  const std::uint32_t fraction = bits & 0x7FFFFF;
  if (biased == 0xFF) {
    std::memcpy(out, fraction ? "nan" : "inf", 3);
    return out + 3;
  }
  // value = mantissa × 2^exponent exactly. Zeros (and the subnormals) are common among angles
  // and come at random: taken without a branch, as is the rounding below.
  const std::uint64_t mantissa = fraction | ((biased + 0xFF) >> 8) << 23;  // the integer bit
  const int exponent = static_cast<int>(biased + std::uint32_t{biased == 0}) - 150;
  if (exponent >= 0) return WriteWholeNumber(out, mantissa, exponent);
  // Millionths: mantissa × 10^6 × 2^exponent, rounded half to even; mantissa × 10^6 < 2^44. Adding
  // half less one, and one more when the kept part is odd, carries into the kept part exactly when
  // it rounds up. From a shift of 63 on the value is below 2^-19 millionths and rounds to 0, as it
  // does with a shift of 63.
  const int shift = std::min(-exponent, 63);
  const std::uint64_t scaled = mantissa * 1000000u;
  const std::uint64_t odd = scaled >> shift & 1;
  const std::uint64_t millionths =
      (scaled + ((std::uint64_t{1} << (shift - 1)) - 1) + odd) >> shift;
  // The quotient by 10^6 as the high bits of a product with 2^83 / 10^6 rounded up, exact for every
  // 64-bit dividend (its excess over 2^83, 350592 × the dividend, stays below 2^83): a multiply
  // where WebAssembly would divide.
  constexpr std::uint64_t kMillionthReciprocal = 9671406556917033398u;
  const auto whole =
      static_cast<std::uint64_t>(WideProduct(millionths, kMillionthReciprocal) >> 83);
  const auto rest = static_cast<std::uint32_t>(millionths - whole * 1000000u);
  if (whole >= 10000) return WriteLongFixed6(out, whole, rest);
  // The integer part of an angle has at most four digits: they are written zero-padded to four
  // and moved over the padding with one fixed-size copy, as a branch on their count would be
  // mispredicted half the time. The copy is as long as the longest result, 11 bytes (four
  // digits, "." and six decimals), and costs two moves; behind a shorter result it writes a few
  // bytes that are no part of it, within the room `out` has.
  const auto small = static_cast<std::uint32_t>(whole);
  const int digits = 1 + (small >= 10) + (small >= 100) + (small >= 1000);
  char padded[16];
  std::memcpy(padded, kDigitPairs + 2 * (small / 100), 2);
  std::memcpy(padded + 2, kDigitPairs + 2 * (small % 100), 2);
  WriteDecimals(padded + 4, rest);
  std::memcpy(out, padded + 4 - digits, 11);
  return out + digits + 7;
}

char* WriteInteger(char* out, std::int64_t value) {
  return std::to_chars(out, out + kMaxInteger, value).ptr;
}

void AppendFixed6(std::string& out, float value) {
  char text[kMaxFixed6];
  out.append(text, WriteFixed6(text, value));
}

}  // namespace zerft
