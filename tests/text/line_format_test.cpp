#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <string_view>

#include "line_format.h"

namespace zerft {
namespace {

constexpr std::array<std::string_view, 4> kJoinedPieces = {"<", "%", "d> ", "%s"};

TEST(LineFormat, Directives) {
  EXPECT_EQ((FormatLine<"%s,%s">(std::string_view(""), std::string_view("x"))), ",x");
  // A format joined from pieces, a directive split across two of them.
  EXPECT_EQ((FormatLine<JoinedFormat<kJoinedPieces>()>(7, std::string_view("x"))), "<7> x");
  EXPECT_EQ(FormatLine<"object(%d)">(std::int64_t{-42}), "object(-42)");
  EXPECT_EQ((FormatLine<"%f %f">(0.0078125f, 0.0234375f)), "0.007812 0.023438");
  EXPECT_EQ(FormatLine<"100% %x">(), "100% %x");
  EXPECT_EQ(FormatLine<"%s">(std::string_view("a\0b", 3)), std::string("a\0b", 3));
}

// g++ 12 takes the string concatenations of this test for a memcpy whose ranges may overlap: a
// false -Wrestrict, known of its std::string.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
#endif
// A text that may be read past its end is written as any text: short or long, near the end of
// what may be read or far from it, empty, with the bytes after it left out.
TEST(LineFormat, ReadableTextIsWrittenAsItIs) {
  const std::string input = "12345678901234567890,abc,";
  const char* const end = input.data() + input.size();
  for (std::size_t start = 0; start <= input.size(); ++start) {
    for (std::size_t length = 0; start + length <= input.size(); ++length) {
      const std::string_view text = std::string_view(input).substr(start, length);
      ASSERT_EQ((FormatLine<"<%s|%s>">(ReadableText{text, end}, ReadableText{text, end})),
                "<" + std::string(text) + "|" + std::string(text) + ">")
          << start << " " << length;
    }
  }
  EXPECT_EQ((FormatLine<"<%s>">(ReadableText{std::string_view(), end})), "<>");
  const std::string texts[] = {"", "  {", "CreateObject(", std::string(16, 'x'),
                               "CreateDynamicObject("};
  for (const std::string& text : texts) {
    EXPECT_EQ((FormatLine<"<%s>">(PaddedText(text).Text())), "<" + text + ">");
  }
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

TEST(DecimalCounter, WritesWhatPercentDWrites) {
  DecimalCounter counter;
  EXPECT_EQ(counter.Text().text, "0");
  for (int i = 1; i <= 1000001; ++i) {
    counter.Increment();
    ASSERT_EQ(counter.Text().text, std::to_string(i));
  }
  EXPECT_EQ(FormatLine<"object(%d)">(counter), "object(1000001)");
}

TEST(AppendFixed6, Table) {
  const struct {
    float value;
    const char* printed;
  } cases[] = {
      {0.0f, "0.000000"},
      {-0.0f, "-0.000000"},
      {0.9999996f, "1.000000"},
      {-1e-9f, "-0.000000"},
      {0.0078125f, "0.007812"},
      {0.0234375f, "0.023438"},
      {0x1p-149f, "0.000000"},
      {16777216.0f, "16777216.000000"},
      {0x1.fffffep127f, "340282346638528859811704183484516925440.000000"},
      {123.456f, "123.456001"},
      {-0.5f, "-0.500000"},
  };
  for (const auto& c : cases) {
    std::string out;
    AppendFixed6(out, c.value);
    EXPECT_EQ(out, c.printed);
  }
}

TEST(AppendFixed6, AgreesWithTheCLibrary) {
  // glibc prints the exact binary value, rounded by the current mode (to nearest, ties to even).
  std::mt19937 random(7);
  char expected[64];
  for (int i = 0; i < 200000; ++i) {
    std::uint32_t bits = random();
    if (i % 2) bits = (bits & 0x807FFFFFu) | ((100 + random() % 60) << 23);  // near 2^-27..2^32
    float value;
    std::memcpy(&value, &bits, sizeof value);
    if (std::isnan(value) || std::isinf(value)) continue;
    std::snprintf(expected, sizeof expected, "%f", static_cast<double>(value));
    std::string out;
    AppendFixed6(out, value);
    ASSERT_EQ(out, expected) << std::hexfloat << value;
  }
}

}  // namespace
}  // namespace zerft
