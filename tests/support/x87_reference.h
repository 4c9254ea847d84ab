#pragma once
// The x87 number reading and angle scaling that the integer engine replaced, as the reference it
// is checked against. ZERFT_X87_REFERENCE is 1 where it exists: long double is the x87 extended
// format (64-bit significand) and the C library is glibc.

#include <cfloat>
#include <cstring>
#include <optional>
#include <string_view>

#include "extended.h"

#if LDBL_MANT_DIG == 64 && defined(__GLIBC__)
#define ZERFT_X87_REFERENCE 1
#else
#define ZERFT_X87_REFERENCE 0
#endif

#if ZERFT_X87_REFERENCE
namespace zerft::x87 {

inline constexpr long double DegreesPerRadian = static_cast<long double>(57.296);
inline constexpr long double RadiansPerDegree = 1.0L / DegreesPerRadian;

// The old ReadDecimal: strtold_l for the general text, one x87 division for the common one.
long double ReadDecimal(std::string_view text, const char* readableEnd = nullptr);

// The old ScaleAngle: the x87 product, then its rounding to single; EOverflow as before.
float ScaleAngle(std::string_view text, long double factor, const char* readableEnd = nullptr);

// Its last step for a value already read: empty where it raises EOverflow.
std::optional<float> ScaleValue(long double value, long double factor);

// The same 80 bits seen as either type.
inline Extended ToExtended(long double value) {
  unsigned char bytes[sizeof(long double)];
  std::memcpy(bytes, &value, sizeof bytes);
  Extended result;
  std::memcpy(&result.significand, bytes, 8);
  const unsigned signAndExponent = bytes[8] | bytes[9] << 8;
  result.biasedExponent = static_cast<std::uint16_t>(signAndExponent & 0x7FFF);
  result.negative = signAndExponent >> 15;
  return result;
}

inline long double ToLongDouble(Extended value) {
  unsigned char bytes[sizeof(long double)] = {};
  std::memcpy(bytes, &value.significand, 8);
  const unsigned signAndExponent = value.biasedExponent | unsigned{value.negative} << 15;
  bytes[8] = static_cast<unsigned char>(signAndExponent);
  bytes[9] = static_cast<unsigned char>(signAndExponent >> 8);
  long double result;
  std::memcpy(&result, bytes, sizeof result);
  return result;
}

}  // namespace zerft::x87
#endif
