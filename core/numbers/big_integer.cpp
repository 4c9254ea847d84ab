#include "big_integer.h"

#include <algorithm>
#include <bit>

#include "powers_of_five.h"

namespace zerft {

BigInteger::BigInteger(uint128 value) {
  limbs_ = {static_cast<std::uint64_t>(value), static_cast<std::uint64_t>(value >> 64)};
  Trim();
}

void BigInteger::Trim() {
  while (!limbs_.empty() && limbs_.back() == 0) limbs_.pop_back();
}

void BigInteger::MultiplyAdd(std::uint64_t factor, std::uint64_t addend) {
  std::uint64_t carry = addend;
  for (std::uint64_t& limb : limbs_) {
    const uint128 product = uint128{limb} * factor + carry;
    limb = static_cast<std::uint64_t>(product);
    carry = static_cast<std::uint64_t>(product >> 64);
  }
  if (carry != 0) limbs_.push_back(carry);
  Trim();
}

void BigInteger::AppendDigits(std::string_view digits) {
  // Nineteen digits a step: 10^19 is the largest power of ten below 2^64.
  while (!digits.empty()) {
    const std::size_t count = std::min<std::size_t>(digits.size(), 19);
    std::uint64_t chunk = 0;
    for (std::size_t i = 0; i < count; ++i) chunk = chunk * 10 + (digits[i] - '0');
    MultiplyAdd(kPowersOfTen[count], chunk);
    digits.remove_prefix(count);
  }
}

void BigInteger::MultiplyByPowerOfFive(std::int64_t exponent) {
  for (; exponent > 0; exponent -= kLargestExactFivePower) {
    MultiplyAdd(kPowersOfFive[std::min<std::int64_t>(exponent, kLargestExactFivePower)], 0);
  }
}

void BigInteger::ShiftLeft(std::int64_t bits) {
  if (limbs_.empty() || bits == 0) return;
  const auto whole = static_cast<std::size_t>(bits / 64);
  const int part = static_cast<int>(bits % 64);
  if (part != 0) {
    std::uint64_t carry = 0;
    for (std::uint64_t& limb : limbs_) {
      const std::uint64_t next = limb >> (64 - part);
      limb = limb << part | carry;
      carry = next;
    }
    if (carry != 0) limbs_.push_back(carry);
  }
  limbs_.insert(limbs_.begin(), whole, 0);
}

std::uint32_t BigInteger::Divide(std::uint32_t divisor) {
  // Half a limb a step, so that each step divides 64 bits by 32.
  std::uint64_t remainder = 0;
  for (auto it = limbs_.rbegin(); it != limbs_.rend(); ++it) {
    const std::uint64_t high = remainder << 32 | *it >> 32;
    const std::uint64_t highQuotient = high / divisor;
    const std::uint64_t low = (high % divisor) << 32 | (*it & 0xFFFFFFFFu);
    *it = highQuotient << 32 | low / divisor;
    remainder = low % divisor;
  }
  Trim();
  return static_cast<std::uint32_t>(remainder);
}

std::string BigInteger::ToDecimal() const {
  // Nine digits a division: 10^9 is the largest power of ten below 2^32.
  constexpr std::uint32_t kNineDigits = 1000000000;
  BigInteger rest = *this;
  std::string digits;
  do {
    std::uint32_t group = rest.Divide(kNineDigits);
    for (int k = 0; k < 9; ++k, group /= 10) digits += static_cast<char>('0' + group % 10);
  } while (!rest.limbs_.empty());
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();  // the leading zeros
  return {digits.rbegin(), digits.rend()};
}

std::int64_t BigInteger::BitLength() const {
  if (limbs_.empty()) return 0;
  return static_cast<std::int64_t>(limbs_.size()) * 64 - std::countl_zero(limbs_.back());
}

uint128 BigInteger::Top128() const {
  if (limbs_.empty()) return 0;
  const std::size_t n = limbs_.size();
  const int shift = std::countl_zero(limbs_.back());
  // The top three limbs hold the top 128 bits whatever the shift.
  const std::uint64_t a = limbs_[n - 1];
  const std::uint64_t b = n >= 2 ? limbs_[n - 2] : 0;
  const std::uint64_t c = n >= 3 ? limbs_[n - 3] : 0;
  const uint128 top = uint128{a} << 64 | b;
  if (shift == 0) return top;
  return top << shift | c >> (64 - shift);
}

std::strong_ordering operator<=>(const BigInteger& a, const BigInteger& b) {
  if (a.limbs_.size() != b.limbs_.size()) return a.limbs_.size() <=> b.limbs_.size();
  // From the top limb down, the first that differs decides.
  for (std::size_t k = a.limbs_.size(); k-- > 0;) {
    if (a.limbs_[k] != b.limbs_[k]) return a.limbs_[k] <=> b.limbs_[k];
  }
  return std::strong_ordering::equal;
}

}  // namespace zerft
