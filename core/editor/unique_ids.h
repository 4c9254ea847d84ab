#pragma once
// Ids that no two elements of a written map share.

#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "editor_map.h"

namespace zerft {

// Hands out ids, each once. A script of millions of objects needs millions of ids, so they are
// kept compactly. A numbered id, "<prefix>(<number>)" (such as "object (12)" or the editor's
// "object (wall030) (12)"), is kept as its number, for the first kMaxPrefixes prefixes met: in a
// bit set of its prefix, or, for a prefix whose numbers lie far apart (an editor map numbers
// all its elements in one row, whatever their names), as its prefix's mark in a byte of the
// number shared by all prefixes. The other ids are kept with their bytes and at most 15 more in
// blocks, and eight bytes of table each, the table at most half full.
class UniqueIds {
 public:
  UniqueIds();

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
  // The numbers given with one prefix: those in owners_ that hold its mark, and those here.
  struct Numbers {
    std::string prefix;
    std::vector<std::uint64_t> bits;         // bit n for number n
    std::unordered_set<std::int64_t> above;  // those beyond the bits
    std::int64_t next = 1;                   // every number from 1 up to it is given
    std::int64_t highest = 0;                // of those given
    std::uint64_t count = 0;                 // of those given
    std::uint8_t mark = 0;                   // in owners_; 0 for none
  };
  static constexpr std::size_t kMaxPrefixes = 1024;
  static constexpr std::size_t kKindCount = 3;  // the kinds' prefixes come first in numbers_

  // Whether `number` of `numbers` is given.
  bool Has(const Numbers& numbers, std::int64_t number) const;
  // Takes `number` of `numbers` when it is free: false when it was given before.
  bool ClaimNumber(Numbers& numbers, std::int64_t number);
  // Marks `number` as taken by `numbers` in owners_, when no prefix has it there and owners_
  // may reach it: false else.
  bool Own(const Numbers& numbers, std::uint64_t number);

  // Takes `id` when it is free: false when it was given before.
  bool Claim(std::string_view id);
  // The numbers of `prefix`, made when there is room for them; null else.
  Numbers* NumbersOf(std::string_view prefix);

  static constexpr unsigned kBlockBits = 20;  // ids are kept in blocks of 1 MiB

  // The slot that holds `id`, or the empty slot where it belongs.
  std::size_t SlotOf(std::string_view id, std::uint32_t hash) const;
  // Adds `id`; false when it is there already. `slot` then holds its slot.
  bool Insert(std::string_view id, std::size_t& slot);
  std::uint32_t Store(std::string_view id);
  char* Record(std::uint64_t entry) const;
  std::string_view IdOf(std::uint64_t entry) const;
  void Grow();

  // Records, each at a multiple of 8: the next suffix to try (4 bytes), the length (4 bytes),
  // the id.
  std::vector<std::unique_ptr<char[]>> blocks_;
  std::size_t used_ = std::size_t{1} << kBlockBits;  // bytes used of the last block: none yet
  // 0 for an empty slot, else the id's 32-bit hash over its record's place / 8 + 1, so that a
  // lookup reads a record only for a likely match and growing reads none.
  struct Free {
    void operator()(void* table) const { std::free(table); }
  };
  std::unique_ptr<std::uint64_t[], Free> slots_;  // from calloc: large tables come as zero pages
  std::size_t slotCount_ = 0;
  std::size_t count_ = 0;
  // The prefixes of numbered ids, and a table of them by hash: index + 1, 0 for none.
  std::vector<std::unique_ptr<Numbers>> numbers_;
  std::array<std::uint16_t, 2 * kMaxPrefixes> prefixSlots_{};
  Numbers* last_ = nullptr;  // the prefix found last
  // The words that the bits of all prefixes may still take: two for each number given, beyond
  // a start of 2 MiB, so that they take at most 16 bytes an id.
  std::size_t spareWords_ = std::size_t{1} << 18;
  // For each number, the mark of the prefix that it was given with, 0 for none; from calloc, so
  // that the pages of numbers never given take no memory. It holds at most 2 MiB, or 16 bytes for
  // each number given.
  std::unique_ptr<std::uint8_t[], Free> owners_;
  std::size_t ownerCount_ = 0;
  std::uint64_t numbersGiven_ = 0;
  std::string id_;
  // The id made last for each kind, of its name and a number: "removeWorldObject (", 19 digits,
  // ")". Made ids mostly count up by one, which changes a digit or two of the last one.
  struct MadeId {
    std::array<char, 40> text{};
    static_assert(sizeof text >= kMadeIdReadable);
    std::size_t size = 0;
    std::int64_t number = -1;
  };
  std::array<MadeId, kKindCount> madeIds_;
};

}  // namespace zerft
