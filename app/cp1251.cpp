#include "cp1251.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <utility>

#include "text_encoding.h"

namespace zerft::app {
namespace {

// Byte + 1 for every character of the code page, 0 for the others.
struct ReverseTable {
  std::array<std::uint16_t, 0x10000> bytePlusOne{};
  ReverseTable() {
    for (int b = 0; b < 0x100; ++b) {
      bytePlusOne[Cp1251ToUnicode(static_cast<unsigned char>(b))] =
          static_cast<std::uint16_t>(b + 1);
    }
  }
};

const ReverseTable& Reverse() {
  static const ReverseTable table;
  return table;
}

}  // namespace

// Every character of the code page lies in the Basic Multilingual Plane.
char16_t Cp1251ToUnicode(unsigned char byte) {
  return static_cast<char16_t>(Windows1251ToUnicode(byte));
}

std::optional<unsigned char> UnicodeToCp1251(char16_t ch) {
  const std::uint16_t plusOne = Reverse().bytePlusOne[ch];
  if (plusOne == 0) return std::nullopt;
  return static_cast<unsigned char>(plusOne - 1);
}

namespace {

// The UTF-8 of each byte's character: at most three bytes, as every character is below U+10000.
struct Utf8Table {
  std::array<std::array<char, 3>, 256> bytes{};
  std::array<unsigned char, 256> length{};
  Utf8Table() {
    for (int b = 0; b < 256; ++b) {
      const char16_t ch = Cp1251ToUnicode(static_cast<unsigned char>(b));
      auto& out = bytes[b];
      if (ch < 0x80) {
        out[0] = static_cast<char>(ch);
        length[b] = 1;
      } else if (ch < 0x800) {
        out[0] = static_cast<char>(0xC0 | ch >> 6);
        out[1] = static_cast<char>(0x80 | (ch & 0x3F));
        length[b] = 2;
      } else {
        out[0] = static_cast<char>(0xE0 | ch >> 12);
        out[1] = static_cast<char>(0x80 | (ch >> 6 & 0x3F));
        out[2] = static_cast<char>(0x80 | (ch & 0x3F));
        length[b] = 3;
      }
    }
  }
};

const Utf8Table& Utf8() {
  static const Utf8Table table;
  return table;
}

// The code point of the UTF-8 sequence at `at` and its length; U+FFFD and 1 for a byte that
// begins no valid sequence.
std::pair<char32_t, std::size_t> DecodeUtf8At(std::string_view utf8, std::size_t at) {
  constexpr std::pair<char32_t, std::size_t> kInvalid{0xFFFD, 1};
  const auto lead = static_cast<unsigned char>(utf8[at]);
  std::size_t length = 0;
  char32_t code = 0;
  if (lead < 0x80) return {lead, 1};
  if (lead >= 0xC2 && lead < 0xE0) {
    length = 2;
    code = lead & 0x1F;
  } else if (lead >= 0xE0 && lead < 0xF0) {
    length = 3;
    code = lead & 0x0F;
  } else if (lead >= 0xF0 && lead < 0xF5) {
    length = 4;
    code = lead & 0x07;
  } else {
    return kInvalid;
  }
  if (utf8.size() - at < length) return kInvalid;
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(utf8[at + i]);
    if ((next & 0xC0) != 0x80) return kInvalid;
    code = code << 6 | (next & 0x3F);
  }
  // Overlong forms, surrogates and code points past U+10FFFF are no characters.
  constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
  if (code < kLeast[length] || code > 0x10FFFF || (code >= 0xD800 && code < 0xE000)) {
    return kInvalid;
  }
  return {code, length};
}

}  // namespace

bool IsAscii(std::string_view bytes) {
  constexpr std::uint64_t kHighBits = 0x8080808080808080u;
  std::size_t i = 0;
  // Eight bytes at a time, as a text is mostly ASCII and long.
  for (std::uint64_t word = 0; i + 8 <= bytes.size(); i += 8) {
    std::memcpy(&word, bytes.data() + i, 8);
    if ((word & kHighBits) != 0) return false;
  }
  for (; i < bytes.size(); ++i) {
    if (static_cast<unsigned char>(bytes[i]) >= 0x80) return false;
  }
  return true;
}

void AppendUtf8OfCp1251(std::string_view bytes, std::string& utf8) {
  const Utf8Table& table = Utf8();
  std::size_t n = utf8.size();
  utf8.resize(n + Utf8LengthOfCp1251(bytes));
  char* out = utf8.data();
  for (const char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x80) {
      out[n++] = c;
    } else {
      const auto& seq = table.bytes[b];
      for (unsigned char i = 0; i < table.length[b]; ++i) out[n++] = seq[i];
    }
  }
}

std::size_t Utf8LengthOfCp1251(std::string_view bytes) {
  const auto& length = Utf8().length;
  constexpr std::size_t kWord = 8;
  std::size_t total = 0;
  for (std::size_t i = 0; i < bytes.size(); i += kWord) {
    const std::string_view word = bytes.substr(i, kWord);
    if (IsAscii(word)) {
      total += word.size();
    } else {
      for (const char c : word) total += length[static_cast<unsigned char>(c)];
    }
  }
  return total;
}

EncodeResult EncodeCp1251FromUtf8(std::string_view utf8) {
  EncodeResult result;
  result.bytes.resize(utf8.size());
  char* out = result.bytes.data();
  std::size_t n = 0;
  for (std::size_t i = 0; i < utf8.size();) {
    const char c = utf8[i];
    if (static_cast<unsigned char>(c) < 0x80) {
      out[n++] = c;
      ++i;
      continue;
    }
    const auto [code, length] = DecodeUtf8At(utf8, i);
    const std::optional<unsigned char> byte =
        code < 0x10000 ? UnicodeToCp1251(static_cast<char16_t>(code)) : std::nullopt;
    if (byte) {
      out[n++] = static_cast<char>(*byte);
    } else if (code == 0x2029 || code == 0x2028) {
      // Two bytes for a sequence of three: the text never outgrows its UTF-8.
      out[n++] = '\r';
      out[n++] = '\n';
    } else {
      result.bytes.resize(n);
      result.unmapped = UnmappedCharacter{i, code};
      return result;
    }
    i += length;
  }
  result.bytes.resize(n);
  return result;
}

}  // namespace zerft::app
