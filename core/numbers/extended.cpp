#include "extended.h"

#include "bit_copy.h"

namespace zerft {

Extended RoundToExtended(bool negative, uint128 bits, int exponent, bool sticky) {
  if (bits == 0) return Extended{0, 0, negative};
  const int dropped = ExtendedDroppedBits(bits, exponent);
  std::uint64_t kept = 0;
  bool up = false;
  if (dropped <= 0) {
    kept = static_cast<std::uint64_t>(bits << -dropped);
  } else if (dropped <= 128) {
    const uint128 half = uint128{1} << (dropped - 1);
    const uint128 rest = bits & (half - 1);
    const bool roundBit = (bits & half) != 0;
    kept = dropped == 128 ? 0 : static_cast<std::uint64_t>(bits >> dropped);
    up = roundBit && (rest != 0 || sticky || (kept & 1) != 0);
  }  // else: below half the smallest subnormal, which rounds to zero
  int unit = exponent + dropped;
  if (up && ++kept == 0) {  // carried out of 64 bits
    kept = std::uint64_t{1} << 63;
    ++unit;
  }
  if (kept == 0) return Extended{0, 0, negative};
  if (kept >> 63 == 0) return Extended{kept, 0, negative};  // a subnormal
  const int biased = unit + 63 + Extended::kBias;
  if (biased > Extended::kMaxBiasedExponent) return Extended::Infinity(negative);
  return Extended{kept, static_cast<std::uint16_t>(biased), negative};
}

std::optional<float> RoundToSingleOutsideNormals(Extended value) {
  const std::uint32_t sign = std::uint32_t{value.negative} << 31;
  const int lead = value.biasedExponent - Extended::kBias;
  if (lead >= 128) return std::nullopt;
  // (Infinity too: its top bit lies at 16384.) Among the subnormals a single keeps the bits down to
  // the place 2^-149.
  const int dropped = 40 - 126 - lead;
  if (dropped > 64) return BitCopy<float>(sign);  // below half the smallest subnormal
  const std::uint64_t half = std::uint64_t{1} << (dropped - 1);
  std::uint64_t kept = dropped == 64 ? 0 : value.significand >> dropped;
  const std::uint64_t rest = value.significand & (half - 1 + half);
  kept += rest > half - (kept & 1);  // above half, or at half and odd
  // A carry into bit 23 makes the smallest normal, exponent field 1, by itself.
  return BitCopy<float>(static_cast<std::uint32_t>(kept) | sign);
}

}  // namespace zerft
