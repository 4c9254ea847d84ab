#pragma once
// Ids that no two elements of a written map share.

#include <array>
#include <cstddef>
#include <string_view>

#include "editor_map.h"

namespace zerft {

// Hands out ids, each once. Its contract is three functions:
// - made, it has given no id;
// - Take gives `wanted`, or the first free id made from it or from the kind, and from then on
//   never gives that id again;
// - Prefetch only starts to fetch what a Take will look at, and changes nothing Take gives.
// How the ids are kept is the .cpp's: compactly, as a script of millions of objects needs
// millions of them.
class UniqueIds {
 public:
  UniqueIds();
  ~UniqueIds();
  UniqueIds(const UniqueIds&) = delete;
  UniqueIds& operator=(const UniqueIds&) = delete;

  // `wanted` when no id given before equals it, else `wanted` followed by " (2)", " (3)"... the
  // first one free; for an empty `wanted`, "object (1)", "object (2)"... by `kind`, the first one
  // free. The view is `wanted` itself when that was free, else valid until the next call;
  // `wanted` must not be one.
  std::string_view Take(std::string_view wanted, ElementKind kind);
  // The bytes from the start of an id that Take made (for an empty `wanted`) that may be read.
  static constexpr std::size_t kMadeIdReadable = 32;

  // Starts to fetch what Take(wanted) will look at, so that the wait overlaps other work.
  void Prefetch(std::string_view wanted) const;

 private:
  class Given;
  Given& given();
  const Given& given() const;

  // The bytes of the ids' storage, which the .cpp lays out (and checks that they hold it): kept
  // here rather than allocated, so that each Take reaches it without a pointer to follow.
  static constexpr std::size_t kGivenBytes = 4608;
  alignas(std::max_align_t) std::array<std::byte, kGivenBytes> given_;
};

}  // namespace zerft
