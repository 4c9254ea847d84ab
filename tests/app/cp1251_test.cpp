// The code page 1251 table of the boxes, against the system's own, and its UTF-8 both ways.

#include "cp1251.h"

#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#else
#include <iconv.h>
#endif

#include <string>

namespace zerft::app {
namespace {

std::string AllBytes() {
  std::string bytes;
  for (int b = 0; b < 256; ++b) bytes += static_cast<char>(b);
  return bytes;
}

// Whether the system has a table of the code page: the C library of a cross build run under an
// emulator may lack its conversion modules.
bool SystemHasTable() {
#ifdef _WIN32
  return IsValidCodePage(1251) != 0;
#else
  iconv_t cd = iconv_open("UTF-16LE", "CP1251");
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;
  iconv_close(cd);
  return true;
#endif
}

// The system's own table of the code page, for the bytes that it assigns: the C library's, or
// that of Windows.
std::optional<char16_t> SystemCharacter(unsigned char byte) {
  char in[1] = {static_cast<char>(byte)};
#ifdef _WIN32
  wchar_t out[2] = {};
  if (MultiByteToWideChar(1251, MB_ERR_INVALID_CHARS, in, 1, out, 2) != 1) return std::nullopt;
  return static_cast<char16_t>(out[0]);
#else
  iconv_t cd = iconv_open("UTF-16LE", "CP1251");
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  unsigned char out[4] = {};
  char* inp = in;
  char* outp = reinterpret_cast<char*>(out);
  std::size_t inLeft = 1, outLeft = sizeof out;
  const std::size_t done = iconv(cd, &inp, &inLeft, &outp, &outLeft);
  iconv_close(cd);
  if (done == static_cast<std::size_t>(-1) || outLeft != 2) return std::nullopt;
  return static_cast<char16_t>(out[0] | out[1] << 8);
#endif
}

TEST(Cp1251, TableAgreesWithTheSystemAndGivesEveryByteBack) {
  if (!SystemHasTable()) GTEST_SKIP() << "this system has no table of code page 1251";
  for (int b = 0; b < 256; ++b) {
    const auto byte = static_cast<unsigned char>(b);
    const char16_t ch = Cp1251ToUnicode(byte);
    if (b == 0x98) {
      EXPECT_EQ(ch, 0x0098);  // unassigned in the code page: shown as the C1 control
    } else if (const auto expected = SystemCharacter(byte)) {
      EXPECT_EQ(ch, *expected) << "byte " << b;
    } else {
      ADD_FAILURE() << "the system has no character for byte " << b;
    }
    EXPECT_EQ(UnicodeToCp1251(ch), byte) << "byte " << b;
  }
}

// Every byte through its UTF-8 and back, at every place within the eight-byte words that the
// length is counted in.
TEST(Cp1251, Utf8OfEveryByteComesBackWhole) {
  for (const std::size_t lead : {0, 1, 5, 7, 8, 13}) {
    const std::string bytes = std::string(lead, 'a') + AllBytes() + "end";
    std::string utf8 = "kept ";
    AppendUtf8OfCp1251(bytes, utf8);
    EXPECT_EQ(utf8.size(), 5 + Utf8LengthOfCp1251(bytes)) << lead;
    ASSERT_EQ(utf8.substr(0, 5), "kept ");
    const EncodeResult back = EncodeCp1251FromUtf8(std::string_view(utf8).substr(5));
    EXPECT_FALSE(back.unmapped);
    EXPECT_EQ(back.bytes, bytes) << lead;
  }
  std::string cyrillic;
  AppendUtf8OfCp1251("\xD0\xE0\xEC\xEF\xE0", cyrillic);
  EXPECT_EQ(cyrillic, "Рампа");
}

TEST(Cp1251, EncodingStopsAtTheFirstCharacterWithoutAByte) {
  const struct {
    std::string utf8;
    std::string bytes;  // those before the character
    std::size_t index;  // in bytes of the UTF-8
    char32_t code;
  } cases[] = {
      {"ab\xE2\x82\xB4"
       "c",
       "ab", 2, 0x20B4},
      {"Поз\xF0\x9F\x98\x80", "\xCF\xEE\xE7", 6, 0x1F600},
      // A byte that begins no character is one that has no byte.
      {"x\xD0", "x", 1, 0xFFFD},
      {"x\xC0\xAFy", "x", 1, 0xFFFD},
      {"x\xED\xA0\x80", "x", 1, 0xFFFD},
  };
  for (const auto& c : cases) {
    const EncodeResult result = EncodeCp1251FromUtf8(c.utf8);
    ASSERT_TRUE(result.unmapped) << c.utf8;
    EXPECT_EQ(result.bytes, c.bytes) << c.utf8;
    EXPECT_EQ(result.unmapped->index, c.index) << c.utf8;
    EXPECT_EQ(result.unmapped->code, c.code) << c.utf8;
  }
}

TEST(Cp1251, LineAndParagraphSeparatorsBecomeCrLf) {
  const EncodeResult result = EncodeCp1251FromUtf8(
      "a\xE2\x80\xA8"
      "b\xE2\x80\xA9");
  EXPECT_FALSE(result.unmapped);
  EXPECT_EQ(result.bytes, "a\r\nb\r\n");
}

}  // namespace
}  // namespace zerft::app
