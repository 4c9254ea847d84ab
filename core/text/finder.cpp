#include "finder.h"

#include "simd.h"

namespace zerft {

void ByteSetFinder::Load(std::int64_t from) {
  base_ = from;
  mask_ = 0;
  const std::int64_t count = limit_ - from < 64 ? limit_ - from : 64;
  const char* bytes = data_ + (from - 1);
  if (count == 64) {
    const simd::TwoValueMasks masks = simd::EqualMasks64(bytes, a_, b_);
    mask_ = masks.a | masks.b;
    return;
  }
  for (std::int64_t k = 0; k < count; ++k) {
    if (bytes[k] == a_ || bytes[k] == b_) mask_ |= std::uint64_t{1} << k;
  }
}

}  // namespace zerft
