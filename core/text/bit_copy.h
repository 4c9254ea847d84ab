#pragma once
// A value's bits taken as a value of another type of the same size, by copying them: what
// std::bit_cast does, which not every standard library Zerft is built with has yet.

#include <cstring>
#include <type_traits>

namespace zerft {

// The bits of `from` as a `To`.
template <class To, class From>
To BitCopy(const From& from) {
  static_assert(sizeof(To) == sizeof(From), "the two types have the same size");
  static_assert(std::is_trivially_copyable_v<To> && std::is_trivially_copyable_v<From>,
                "both types are copied as bytes");
  To to;
  std::memcpy(&to, &from, sizeof to);
  return to;
}

}  // namespace zerft
