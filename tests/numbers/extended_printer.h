#pragma once
// How gtest shows an extended value in a failure: sign, significand, place of its last bit.

#include <cstdio>
#include <ostream>

#include "extended.h"

namespace zerft {

inline void PrintTo(const Extended& value, std::ostream* out) {
  char text[80];
  std::snprintf(text, sizeof text, "%s0x%016llX×2^%d", value.negative ? "-" : "+",
                static_cast<unsigned long long>(value.significand), value.UnitExponent());
  *out << text;
}

}  // namespace zerft
