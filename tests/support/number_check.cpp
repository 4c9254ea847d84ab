#include "number_check.h"

#if ZERFT_X87_REFERENCE

#include <cstdio>
#include <optional>

#include "decimal.h"
#include "errors.h"

namespace zerft {

namespace {

std::string Describe(Extended value) {
  char text[96];
  std::snprintf(text, sizeof text, "%s0x%016llX×2^%d (biased exponent %u)",
                value.negative ? "-" : "", static_cast<unsigned long long>(value.significand),
                value.UnitExponent(), unsigned{value.biasedExponent});
  return text;
}

std::string Describe(std::optional<float> value) {
  if (!value) return "EOverflow";
  char text[64];
  std::snprintf(text, sizeof text, "%a", static_cast<double>(*value));
  return text;
}

template <typename Scale>
std::optional<float> Scaled(Scale scale) {
  try {
    return scale();
  } catch (const EOverflow&) {
    return std::nullopt;
  }
}

bool SameBits(std::optional<float> a, std::optional<float> b) {
  if (!a || !b) return !a && !b;
  return std::bit_cast<std::uint32_t>(*a) == std::bit_cast<std::uint32_t>(*b);
}

}  // namespace

std::string EngineDifference(std::string_view text) {
  std::string difference;
  const Extended ours = ReadDecimal(text);
  const long double x87Value = x87::ReadDecimal(text);
  const Extended theirs = x87::ToExtended(x87Value);
  if (ours != theirs) {
    difference += "ReadDecimal gives " + Describe(ours) + ", x87 " + Describe(theirs) + "; ";
  }
  const struct {
    const char* name;
    Extended factor;
    long double x87Factor;
  } factors[] = {{"DegreesPerRadian", DegreesPerRadian, x87::DegreesPerRadian},
                 {"RadiansPerDegree", RadiansPerDegree, x87::RadiansPerDegree}};
  // Read in place, as the converters read a field: more digits after it may be looked at.
  const std::string buffer = std::string(text) + "0123456789012345,";
  const std::string_view inPlace = std::string_view(buffer).substr(0, text.size());
  const char* const bufferEnd = buffer.data() + buffer.size();
  if (const Extended read = ReadDecimal(inPlace, bufferEnd); read != theirs) {
    difference +=
        "ReadDecimal in place gives " + Describe(read) + ", x87 " + Describe(theirs) + "; ";
  }
  for (const auto& f : factors) {
    const std::optional<float> b = x87::ScaleValue(x87Value, f.x87Factor);
    const std::optional<float> a = Scaled([&] { return ScaleAngle(text, f.factor); });
    if (!SameBits(a, b)) {
      difference += std::string("ScaleAngle with ") + f.name + " gives " + Describe(a) + ", x87 " +
                    Describe(b) + "; ";
    }
    const std::optional<float> c = Scaled([&] { return ScaleAngle(inPlace, f.factor, bufferEnd); });
    if (!SameBits(c, b)) {
      difference += std::string("ScaleAngle in place with ") + f.name + " gives " + Describe(c) +
                    ", x87 " + Describe(b) + "; ";
    }
  }
  return difference;
}

}  // namespace zerft

#endif
