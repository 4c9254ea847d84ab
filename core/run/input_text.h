#pragma once
// The input of a run: a fixed byte text read by position.

#include <cassert>
#include <cstdint>
#include <string_view>

#include "errors.h"

namespace zerft {

class InputText {
 public:
  // The text is borrowed: it must stay alive and unchanged for the whole run.
  explicit InputText(std::string_view bytes) : bytes_(bytes) {}

  // L, the number of bytes.
  std::int64_t Length() const { return static_cast<std::int64_t>(bytes_.size()); }

  // The byte at position k; ERangeError when k is outside 1..L.
  unsigned char CharAt(std::int64_t k) const {
    if (k < 1 || k > Length()) throw ERangeError();
    return At(k);
  }

  // The byte at position k, which the caller has kept inside 1..L: CharAt without its check, for
  // the readers' loops.
  unsigned char At(std::int64_t k) const {
    assert(k >= 1 && k <= Length());
    return static_cast<unsigned char>(bytes_[static_cast<std::size_t>(k - 1)]);
  }

  // Bytes k..k+n-1 as a view; the caller has checked the bounds.
  std::string_view Slice(std::int64_t k, std::int64_t n) const {
    return std::string_view(bytes_.data() + (k - 1), static_cast<std::size_t>(n));
  }

  std::string_view Bytes() const { return bytes_; }

 private:
  std::string_view bytes_;
};

}  // namespace zerft
