#include "cp1251.h"

#include <array>
#include <cstdint>

namespace zerft {
namespace {

// The characters of bytes 0x80 to 0xFF; bytes below 0x80 are ASCII.
constexpr std::array<char16_t, 128> kUpperHalf = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,  // 88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,  // 98
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,  // A0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,  // A8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,  // B0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,  // B8
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,  // C0
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F,  // C8
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427,  // D0
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,  // D8
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,  // E0
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,  // E8
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,  // F0
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,  // F8
};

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

char16_t Cp1251ToUnicode(unsigned char byte) {
  return byte < 0x80 ? char16_t{byte} : kUpperHalf[byte - 0x80];
}

std::optional<unsigned char> UnicodeToCp1251(char16_t ch) {
  const std::uint16_t plusOne = Reverse().bytePlusOne[ch];
  if (plusOne == 0) return std::nullopt;
  return static_cast<unsigned char>(plusOne - 1);
}

QString DecodeCp1251(std::string_view bytes) {
  QString text(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
  char16_t* out = reinterpret_cast<char16_t*>(text.data());
  for (const char c : bytes) *out++ = Cp1251ToUnicode(static_cast<unsigned char>(c));
  return text;
}

EncodeResult EncodeCp1251(const QString& text) {
  EncodeResult result;
  const auto& table = Reverse().bytePlusOne;
  const char16_t* data = reinterpret_cast<const char16_t*>(text.constData());
  const qsizetype size = text.size();
  result.bytes.resize(static_cast<std::size_t>(size));
  std::size_t n = 0;
  for (qsizetype i = 0; i < size; ++i) {
    const char16_t ch = data[i];
    const std::uint16_t plusOne = table[ch];
    if (plusOne != 0) {
      result.bytes[n++] = static_cast<char>(plusOne - 1);
    } else if (ch == 0x2029 || ch == 0x2028) {
      result.bytes.resize(result.bytes.size() + 1);
      result.bytes[n++] = '\r';
      result.bytes[n++] = '\n';
    } else {
      char32_t code = ch;
      if (QChar::isHighSurrogate(ch) && i + 1 < size && QChar::isLowSurrogate(data[i + 1])) {
        code = QChar::surrogateToUcs4(ch, data[i + 1]);
      }
      result.bytes.resize(n);
      result.unmapped = UnmappedCharacter{i, code};
      return result;
    }
  }
  result.bytes.resize(n);
  return result;
}

}  // namespace zerft
