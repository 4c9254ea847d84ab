#include <gtest/gtest.h>

#include <string>

#include "line_breaks.h"
#include "utf16_text.h"

namespace zerft {
namespace {

TEST(LineBreaks, Normalize) {
  const struct {
    std::string in, out;
  } cases[] = {
      {"", ""},
      {"a\r\nb", "a\r\nb"},
      {"a\nb\n", "a\r\nb\r\n"},
      {"a\rb\r", "a\r\nb\r\n"},
      {"\n\r", "\r\n\r\n"},
      {"\r\r", "\r\n\r\n"},
      {"\r\n\n", "\r\n\r\n"},
      {std::string("x\0y\r", 4), std::string("x\0y\r\n", 5)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(NormalizeLineBreaks(c.in), c.out) << c.in;
    EXPECT_EQ(HasOnlyCrLfBreaks(c.in), c.in == c.out) << c.in;
  }
}

// A lone CR or LF at any place of a long text, also at the edges of the 64-byte steps, and
// every cut of such a text.
TEST(LineBreaks, OnlyCrLfAtEveryPlace) {
  std::string text;
  while (text.size() < 200) text += "ab\r\n";
  EXPECT_TRUE(HasOnlyCrLfBreaks(text));
  for (std::size_t k = 0; k < text.size(); ++k) {
    for (const char ch : {'\r', '\n', 'x'}) {
      std::string changed = text;
      changed[k] = ch;
      ASSERT_EQ(HasOnlyCrLfBreaks(changed), NormalizeLineBreaks(changed) == changed) << k << ch;
    }
    const std::string cut = text.substr(0, k);
    ASSERT_EQ(HasOnlyCrLfBreaks(cut), NormalizeLineBreaks(cut) == cut) << k;
  }
}

TEST(LineBreaks, UnitsByTheByteOrderMark) {
  const struct {
    std::string text;
    BreakUnits units;
  } cases[] = {
      {"", BreakUnits::kBytes},
      {"\xFF", BreakUnits::kBytes},
      {"\xFF\xFE", BreakUnits::kUtf16LittleEndian},
      {std::string("\xFE\xFF\0<", 4), BreakUnits::kUtf16BigEndian},
      {"\xFE\xFE", BreakUnits::kBytes},
      {"\xEF\xBB\xBF<map>", BreakUnits::kBytes},       // UTF-8's mark: bytes
      {std::string("<\0m\0", 4), BreakUnits::kBytes},  // UTF-16 without a mark: bytes, as ever
  };
  for (const auto& c : cases) EXPECT_EQ(BreakUnitsOf(c.text), c.units) << c.text;
}

TEST(LineBreaks, Utf16BreaksAreCodeUnits) {
  const struct {
    std::u16string in, out;
  } cases[] = {
      {u"", u""},
      {u"a\r\nb", u"a\r\nb"},
      {u"a\nb\n", u"a\r\nb\r\n"},
      {u"a\rb\r", u"a\r\nb\r\n"},
      {u"\n\r", u"\r\n\r\n"},
      {u"\r\r", u"\r\n\r\n"},
      {u"\r\n\n", u"\r\n\r\n"},
      {u"стена\nдом", u"стена\r\nдом"},
      // Units whose bytes, read one by one, are CR LF, LF CR or CR and LF among zero bytes.
      {u"\u0A0D\u0D0A\u0D00\u0A00\r\u0A00", u"\u0A0D\u0D0A\u0D00\u0A00\r\n\u0A00"},
  };
  for (const bool bigEndian : {false, true}) {
    const BreakUnits units =
        bigEndian ? BreakUnits::kUtf16BigEndian : BreakUnits::kUtf16LittleEndian;
    for (const auto& c : cases) {
      const std::string in = testing::Utf16Bytes(u"\uFEFF" + c.in, bigEndian);
      const std::string out = testing::Utf16Bytes(u"\uFEFF" + c.out, bigEndian);
      ASSERT_EQ(BreakUnitsOf(in), units);
      EXPECT_EQ(NormalizeLineBreaks(in, units), out) << bigEndian << " " << c.out.size();
      EXPECT_EQ(HasOnlyCrLfBreaks(in, units), c.in == c.out) << bigEndian << " " << c.out.size();
    }
    // An odd last byte is no unit: it stays, also when it is an LF byte.
    const std::string odd = testing::Utf16Bytes(u"\uFEFFa\n", bigEndian) + "\n";
    EXPECT_EQ(NormalizeLineBreaks(odd, units),
              testing::Utf16Bytes(u"\uFEFFa\r\n", bigEndian) + "\n");
    EXPECT_FALSE(HasOnlyCrLfBreaks(odd, units));
    EXPECT_TRUE(HasOnlyCrLfBreaks(testing::Utf16Bytes(u"\uFEFFa", bigEndian) + "\n", units));
  }
}

}  // namespace
}  // namespace zerft
