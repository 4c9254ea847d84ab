#include "unique_ids.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "simd.h"

namespace zerft {

namespace {

using simd::LoadWord;

// A hash of eight bytes a step, each mixed in by a multiplication whose high half folds back
// into the low one; ids are short, so that what it costs per byte and per id both count.
std::uint32_t HashOf(std::string_view id) {
  constexpr std::uint64_t kFactor = 0x9E3779B97F4A7C15u;
  auto mix = [](std::uint64_t hash, std::uint64_t word) {
    const unsigned __int128 product = static_cast<unsigned __int128>(hash ^ word) * kFactor;
    return static_cast<std::uint64_t>(product) ^ static_cast<std::uint64_t>(product >> 64);
  };
  const char* const at = id.data();
  const std::size_t size = id.size();
  std::uint64_t hash = size * kFactor;
  if (size >= 8) {
    for (std::size_t k = 0; k + 8 < size; k += 8) hash = mix(hash, LoadWord(at + k));
    hash = mix(hash, LoadWord(at + size - 8));
  } else {
    std::uint64_t word = 0;
    if (size > 0) std::memcpy(&word, at, size);
    hash = mix(hash, word);
  }
  hash = mix(hash, kFactor);
  return static_cast<std::uint32_t>(hash ^ (hash >> 32));
}

// A hash for the table of prefixes, which holds few: their length, first and last eight bytes
// spread them well enough, in one step.
std::uint32_t PrefixHashOf(std::string_view prefix) {
  if (prefix.size() < 8) return HashOf(prefix);
  constexpr std::uint64_t kFactor = 0x9E3779B97F4A7C15u;
  const std::uint64_t first = LoadWord(prefix.data()) ^ (prefix.size() * kFactor);
  const unsigned __int128 product =
      static_cast<unsigned __int128>(first ^ LoadWord(prefix.data() + prefix.size() - 8)) * kFactor;
  const auto hash = static_cast<std::uint64_t>(product) ^ static_cast<std::uint64_t>(product >> 64);
  return static_cast<std::uint32_t>(hash ^ (hash >> 32));
}

std::uint32_t HashOfEntry(std::uint64_t entry) { return static_cast<std::uint32_t>(entry >> 32); }

}  // namespace

// The ids given. A numbered id, "<prefix>(<number>)" (such as "object (12)" or the editor's
// "object (wall030) (12)"), is kept as its number, for the first kMaxPrefixes prefixes met: in a
// bit set of its prefix, or, for a prefix whose numbers lie far apart (an editor map numbers
// all its elements in one row, whatever their names), as its prefix's mark in a byte of the
// number shared by all prefixes. The other ids are kept with their bytes and at most 15 more in
// blocks, and eight bytes of table each, the table at most half full.
class UniqueIds::Given {
 public:
  Given();
  // As UniqueIds's.
  std::string_view Take(std::string_view wanted, ElementKind kind);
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
  static constexpr std::size_t kKindCount = kElementKindCount;  // their prefixes come first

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
  // Keeps a record of `id`: its place / 8 + 1.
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

char* UniqueIds::Given::Record(std::uint64_t entry) const {
  const std::uint64_t place = ((entry & 0xFFFFFFFFu) - 1) * 8;
  return blocks_[place >> kBlockBits].get() + (place & ((std::uint64_t{1} << kBlockBits) - 1));
}

std::string_view UniqueIds::Given::IdOf(std::uint64_t entry) const {
  const char* record = Record(entry);
  std::uint32_t length;
  std::memcpy(&length, record + 4, 4);
  return {record + 8, length};
}

std::size_t UniqueIds::Given::SlotOf(std::string_view id, std::uint32_t hash) const {
  const std::size_t mask = slotCount_ - 1;
  for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
    const std::uint64_t entry = slots_[slot];
    if (entry == 0 || (HashOfEntry(entry) == hash && IdOf(entry) == id)) return slot;
  }
}

std::uint32_t UniqueIds::Given::Store(std::string_view id) {
  const std::size_t blockSize = std::size_t{1} << kBlockBits;
  const std::size_t size = (8 + id.size() + 7) / 8 * 8;
  if (used_ + size > blockSize) {
    // A record longer than a block gets a block of its own, which counts as full.
    // Left unset, as the records fill it.
    blocks_.push_back(std::unique_ptr<char[]>(new char[std::max(size, blockSize)]));
    used_ = 0;
  }
  char* record = blocks_.back().get() + used_;
  const std::uint32_t nextSuffix = 2;
  const auto length = static_cast<std::uint32_t>(id.size());
  std::memcpy(record, &nextSuffix, 4);
  std::memcpy(record + 4, &length, 4);
  if (!id.empty()) std::memcpy(record + 8, id.data(), id.size());
  const std::uint64_t place = ((blocks_.size() - 1) << kBlockBits) + used_;
  used_ = std::min(used_ + size, blockSize);
  // Places are kept in 32 bits of eight bytes: 32 GiB of ids.
  if (place / 8 + 1 > UINT32_MAX) throw std::length_error("too many ids");
  return static_cast<std::uint32_t>(place / 8 + 1);
}

void UniqueIds::Given::Grow() {
  const std::size_t count = slotCount_ == 0 ? 1024 : 2 * slotCount_;
  std::unique_ptr<std::uint64_t[], Free> old(
      static_cast<std::uint64_t*>(std::calloc(count, sizeof(std::uint64_t))));
  if (!old) throw std::bad_alloc();
  old.swap(slots_);
  const std::size_t oldCount = std::exchange(slotCount_, count);
  const std::size_t mask = count - 1;
  for (std::size_t k = 0; k < oldCount; ++k) {
    const std::uint64_t entry = old[k];
    if (entry == 0) continue;
    std::size_t slot = HashOfEntry(entry) & mask;
    while (slots_[slot] != 0) slot = (slot + 1) & mask;
    slots_[slot] = entry;
  }
}

bool UniqueIds::Given::Insert(std::string_view id, std::size_t& slot) {
  if (2 * (count_ + 1) > slotCount_) Grow();
  const std::uint32_t hash = HashOf(id);
  slot = SlotOf(id, hash);
  if (slots_[slot] != 0) return false;
  slots_[slot] = (std::uint64_t{hash} << 32) | Store(id);
  ++count_;
  return true;
}

namespace {

// The digits that end the eight bytes of `word` (in memory order), when fewer than eight, and
// their value in `value`; 8 when all are digits.
std::size_t SplitLastDigits(std::uint64_t word, std::int64_t& value) {
  const int digits = simd::TrailingDigitCount(word);
  if (digits == 8) return 8;
  value = digits == 0 ? 0 : simd::LastDigitsValue(word, digits);
  return static_cast<std::size_t>(digits);
}

// Splits an id "<prefix>(<number>)", the number without leading zeros and below 10^18: the form
// of the ids this class makes and of those the editor gives.
bool SplitNumbered(std::string_view id, std::string_view& prefix, std::int64_t& number) {
  constexpr std::size_t kMaxDigits = 18;
  if (id.size() < 3 || id.back() != ')') return false;
  const std::size_t end = id.size() - 1;
  std::size_t start = end;
  std::int64_t value = 0;
  const std::size_t lastDigits =
      end >= 8 ? SplitLastDigits(LoadWord(id.data() + end - 8), value) : 8;
  if (lastDigits < 8) {
    start = end - lastDigits;
  } else {
    // The digits are read from the last, their value summed on the way; a digit before the
    // eighteenth is no "(" and fails below.
    value = 0;
    std::int64_t place = 1;
    while (start > 0 && end - start < kMaxDigits) {
      const auto digit = static_cast<unsigned>(static_cast<unsigned char>(id[start - 1]) - '0');
      if (digit > 9) break;
      value += digit * place;
      place *= 10;
      --start;
    }
  }
  if (start == end || start == 0 || id[start - 1] != '(' || id[start] == '0') return false;
  number = value;
  prefix = id.substr(0, start);
  return true;
}

// Adds one to the decimal number whose last digit is before `end`: false, with the digits left
// as they are, when it has only nines (its digits would be one more).
bool CountUp(char* text, std::size_t end) {
  std::size_t k = end;
  while (text[k - 1] == '9') --k;
  if (text[k - 1] < '0' || text[k - 1] > '8') return false;
  ++text[k - 1];
  std::fill(text + k, text + end, '0');
  return true;
}

void AppendNumbered(std::string& id, std::string_view base, std::int64_t number) {
  char suffix[24] = " (";
  char* const end = std::to_chars(suffix + 2, suffix + sizeof suffix - 1, number).ptr;
  *end = ')';
  id.assign(base);
  id.append(suffix, static_cast<std::size_t>(end + 1 - suffix));
}

}  // namespace

bool UniqueIds::Given::Has(const Numbers& numbers, std::int64_t number) const {
  if (number > numbers.highest) return false;
  const auto place = static_cast<std::uint64_t>(number);
  if (place < 64 * numbers.bits.size() && ((numbers.bits[place / 64] >> (place % 64)) & 1) != 0) {
    return true;
  }
  if (numbers.mark != 0 && place < ownerCount_ && owners_[place] == numbers.mark) return true;
  return !numbers.above.empty() && numbers.above.contains(number);
}

bool UniqueIds::Given::Own(const Numbers& numbers, std::uint64_t number) {
  if (number >= ownerCount_) {
    constexpr std::size_t kFirstCount = std::size_t{1} << 21;
    const std::uint64_t most = std::max<std::uint64_t>(kFirstCount, 16 * numbersGiven_);
    if (number >= most) return false;
    const std::size_t count = static_cast<std::size_t>(std::min<std::uint64_t>(
        std::max<std::uint64_t>({kFirstCount, 2 * ownerCount_, number + 1}), most));
    std::unique_ptr<std::uint8_t[], Free> grown(static_cast<std::uint8_t*>(std::calloc(count, 1)));
    if (!grown) throw std::bad_alloc();
    if (ownerCount_ != 0) std::memcpy(grown.get(), owners_.get(), ownerCount_);
    owners_ = std::move(grown);
    ownerCount_ = count;
  }
  if (owners_[number] != 0) return false;
  owners_[number] = numbers.mark;
  return true;
}

bool UniqueIds::Given::ClaimNumber(Numbers& numbers, std::int64_t number) {
  if (Has(numbers, number)) return false;
  spareWords_ += 2;
  ++numbersGiven_;
  ++numbers.count;
  numbers.highest = std::max(numbers.highest, number);
  const auto place = static_cast<std::uint64_t>(number);
  std::vector<std::uint64_t>& bits = numbers.bits;
  // Bits beyond what they hold would take more than a byte for each number of the prefix: the
  // number takes its byte in owners_ instead, when no other prefix has it.
  const bool sparse = place >= 64 * bits.size() && numbers.mark != 0 && place / 8 > numbers.count;
  if (!sparse || !Own(numbers, place)) {
    if (place >= 64 * bits.size() && place / 64 + 1 - bits.size() <= spareWords_) {
      const std::size_t words = std::min<std::size_t>(
          std::max<std::size_t>(2 * bits.size(), place / 64 + 1), bits.size() + spareWords_);
      spareWords_ -= words - bits.size();
      bits.resize(words);
      for (auto it = numbers.above.begin(); it != numbers.above.end();) {
        const auto moved = static_cast<std::uint64_t>(*it);
        if (moved < 64 * words) {
          bits[moved / 64] |= std::uint64_t{1} << (moved % 64);
          it = numbers.above.erase(it);
        } else {
          ++it;
        }
      }
    }
    if (place < 64 * bits.size()) {
      bits[place / 64] |= std::uint64_t{1} << (place % 64);
    } else {
      numbers.above.insert(number);
    }
  }
  if (number == numbers.next) {
    while (Has(numbers, ++numbers.next)) {
    }
  }
  return true;
}

UniqueIds::Given::Given() {
  // The numbers of the ids made for each kind have their place whatever comes first.
  for (std::size_t k = 0; k < kKindCount; ++k) {
    std::string prefix(ElementName(static_cast<ElementKind>(k)));
    prefix += " (";
    NumbersOf(prefix);
  }
}

UniqueIds::Given::Numbers* UniqueIds::Given::NumbersOf(std::string_view prefix) {
  // Scripts often give ids of one prefix in a row.
  if (last_ != nullptr && last_->prefix == prefix) return last_;
  const std::size_t mask = prefixSlots_.size() - 1;
  std::size_t slot = PrefixHashOf(prefix) & mask;
  for (; prefixSlots_[slot] != 0; slot = (slot + 1) & mask) {
    Numbers& numbers = *numbers_[prefixSlots_[slot] - 1U];
    if (numbers.prefix == prefix) return last_ = &numbers;
  }
  if (numbers_.size() == kMaxPrefixes) return nullptr;
  numbers_.push_back(std::make_unique<Numbers>());
  numbers_.back()->prefix.assign(prefix);
  // The marks of owners_ are bytes: the first 255 prefixes have one.
  if (numbers_.size() <= 255) numbers_.back()->mark = static_cast<std::uint8_t>(numbers_.size());
  prefixSlots_[slot] = static_cast<std::uint16_t>(numbers_.size());
  return last_ = numbers_.back().get();
}

bool UniqueIds::Given::Claim(std::string_view id) {
  std::string_view prefix;
  std::int64_t number = 0;
  if (SplitNumbered(id, prefix, number)) {
    if (Numbers* numbers = NumbersOf(prefix)) return ClaimNumber(*numbers, number);
  }
  std::size_t slot = 0;
  return Insert(id, slot);
}

void UniqueIds::Given::Prefetch(std::string_view wanted) const {
  // An id that ends in ")" is most likely numbered, and kept by its prefix, whose bits are read
  // often.
  if (slotCount_ == 0 || wanted.empty() || wanted.back() == ')') return;
  __builtin_prefetch(&slots_[HashOf(wanted) & (slotCount_ - 1)]);
}

std::string_view UniqueIds::Given::Take(std::string_view wanted, ElementKind kind) {
  if (wanted.empty()) {
    // The kinds' numbers come first; the first number not given is free.
    Numbers& numbers = *numbers_[static_cast<std::size_t>(kind)];
    const std::int64_t number = numbers.next;
    ClaimNumber(numbers, number);
    // Made in place, since every element of a script without comments takes one.
    MadeId& made = madeIds_[static_cast<std::size_t>(kind)];
    if (number == made.number + 1 && CountUp(made.text.data(), made.size - 1)) {
      made.number = number;
      return {made.text.data(), made.size};
    }
    const std::string_view name = ElementName(kind);
    char* out = std::copy(name.begin(), name.end(), made.text.data());
    *out++ = ' ';
    *out++ = '(';
    out = std::to_chars(out, made.text.data() + made.text.size() - 1, number).ptr;
    *out++ = ')';
    made.size = static_cast<std::size_t>(out - made.text.data());
    made.number = number;
    return {made.text.data(), made.size};
  }
  if (Claim(wanted)) return wanted;
  // The wanted id's record remembers which suffix to try next, so that many elements wanting
  // one id cost one try each. An id kept by its number gets its record only now.
  std::size_t slot = 0;
  Insert(wanted, slot);
  const std::uint64_t wantedEntry = slots_[slot];
  std::uint32_t suffix;
  std::memcpy(&suffix, Record(wantedEntry), 4);
  do {
    AppendNumbered(id_, wanted, suffix++);
  } while (!Claim(id_));
  std::memcpy(Record(wantedEntry), &suffix, 4);
  return id_;
}

UniqueIds::Given& UniqueIds::given() {
  return *std::launder(reinterpret_cast<Given*>(given_.data()));
}
const UniqueIds::Given& UniqueIds::given() const {
  return *std::launder(reinterpret_cast<const Given*>(given_.data()));
}

UniqueIds::UniqueIds() {
  static_assert(sizeof(Given) <= kGivenBytes && alignof(Given) <= alignof(std::max_align_t));
  new (given_.data()) Given();
}
UniqueIds::~UniqueIds() { given().~Given(); }

std::string_view UniqueIds::Take(std::string_view wanted, ElementKind kind) {
  return given().Take(wanted, kind);
}

void UniqueIds::Prefetch(std::string_view wanted) const { given().Prefetch(wanted); }

}  // namespace zerft
