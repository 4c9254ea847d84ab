#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <string>

#include "decimal.h"
#include "errors.h"
#include "line_format.h"

namespace zerft {
namespace {

std::string Printed(float value) {
  std::string out;
  AppendFixed6(out, value);
  return out;
}

std::string ExtendedBytes(long double value) {
  unsigned char bytes[sizeof(long double)];
  std::memcpy(bytes, &value, sizeof bytes);
  std::string hex;
  char cell[4];
  for (int i = 0; i < 10; ++i) {
    std::snprintf(cell, sizeof cell, i ? " %02X" : "%02X", bytes[i]);
    hex += cell;
  }
  return hex;
}

TEST(Constants, ExtendedBytes) {
  EXPECT_EQ(ExtendedBytes(DegreesPerRadian), "00 C8 76 BE 9F 1A 2F E5 04 40");
  EXPECT_EQ(ExtendedBytes(RadiansPerDegree), "A5 4A 5A A5 03 11 FA 8E F9 3F");
}

struct DecimalCase {
  const char* text;
  long double value;
  bool negativeZero = false;
};

TEST(ReadDecimal, Syntax) {
  const DecimalCase cases[] = {
      {"1.5", 1.5L},     {"1,5", 1.5L},      {" 2.5 ", 2.5L},    {"+.5", 0.5L},
      {"5.", 5.0L},      {",", 0.0L},        {"-0", 0.0L, true}, {"-,", 0.0L, true},
      {"1e2", 100.0L},   {"2.5e-1", 0.25L},  {"1E", 1.0L},       {"", 0.0L},
      {"-", 0.0L},       {"E5", 0.0L},       {"1.2.3", 0.0L},    {"1 000", 0.0L},
      {"1,000.5", 0.0L}, {"\t1", 0.0L},      {"0x10", 0.0L},     {"1e4999", 0.0L},
      {"1e5000", 0.0L},  {"1e0499", 1e499L}, {"-7", -7.0L},      {"1e+3", 1000.0L},
      {"1\r", 0.0L},     {"   ", 0.0L},      {"12e", 12.0L},     {"1e-", 1.0L},
  };
  for (const auto& c : cases) {
    const long double value = ReadDecimal(c.text);
    EXPECT_EQ(value, c.value) << '"' << c.text << '"';
    EXPECT_EQ(std::signbit(value), c.negativeZero || c.value < 0) << '"' << c.text << '"';
  }
}

// Inside a longer text the reader takes eight digits a step and may look past the number's end;
// what follows must change nothing.
TEST(ReadDecimal, LookingAheadGivesTheSameValue) {
  std::mt19937 random(3);
  const std::string alphabet = "0123456789.,-+ e";
  for (int i = 0; i < 20000; ++i) {
    std::string text;
    const int length = static_cast<int>(random() % 24);
    for (int k = 0; k < length; ++k) text += alphabet[random() % (k < 2 ? alphabet.size() : 12)];
    for (const char* after : {"", "7", "12345678901234567890", ".5", " x"}) {
      const std::string buffer = text + after;
      const long double alone = ReadDecimal(text);
      const long double inside = ReadDecimal(std::string_view(buffer).substr(0, text.size()),
                                             buffer.data() + buffer.size());
      ASSERT_EQ(std::signbit(alone), std::signbit(inside)) << text << "|" << after;
      ASSERT_EQ(alone, inside) << text << "|" << after;
    }
  }
  const std::string row = "1234567890123456789,12345678.12345678,00000000000000000001.5";
  const char* end = row.data() + row.size();
  EXPECT_EQ(ReadDecimal(std::string_view(row).substr(0, 19), end), 1234567890123456789.0L);
  EXPECT_EQ(ReadDecimal(std::string_view(row).substr(20, 17), end),
            std::strtold("12345678.12345678", nullptr));
  EXPECT_EQ(ReadDecimal(std::string_view(row).substr(38), end), 1.5L);
}

TEST(ReadDecimal, LargeExponentIsANumber) {
  EXPECT_EQ(ReadDecimal("1e499"), 1e499L);
  EXPECT_EQ(ReadDecimal("-1e499"), -1e499L);
}

TEST(ReadDecimal, EndOfExtendedRange) {
  EXPECT_EQ(ReadDecimal("1.18973149535723176502e4932"), 1.18973149535723176502e4932L);
  EXPECT_EQ(ReadDecimal("1.2e4932"), 0.0L);  // beyond the largest extended value
  EXPECT_EQ(ReadDecimal("4e-4951"), 0x1p-16445L);
  EXPECT_EQ(ReadDecimal("1e-4951"), 0.0L);
  EXPECT_EQ(ReadDecimal("1e-4960"), 0.0L);
  EXPECT_TRUE(std::signbit(ReadDecimal("-1e-4960")));
}

TEST(ReadDecimal, CorrectlyRoundedOnBothPaths) {
  // Up to 19 digits and exponents within ±27 take the one-operation path, the rest the general
  // one; both give the correctly rounded extended value.
  const char* texts[] = {"0.1",
                         "1.5707963",
                         "9999999999999999999",
                         "0.000000000000000000000000001",
                         "123456789012345678e9",
                         "1234567890123456789012345",
                         "0.1000000000000000000000000000000000000001",
                         "3.14159265358979323846264338327950288",
                         "1e-28",
                         "1e28",
                         "4.9e-4951",
                         "7.2911220195563974e-4941"};
  for (const char* text : texts) {
    EXPECT_EQ(ReadDecimal(text), std::strtold(text, nullptr)) << text;
  }
  EXPECT_EQ(ReadDecimal("0,1"), std::strtold("0.1", nullptr));
}

TEST(ReadDecimal, VeryLongDigitRuns) {
  const std::string ones(200000, '1');
  EXPECT_EQ(ReadDecimal("0." + ones), std::strtold(("0." + ones).c_str(), nullptr));
  // 1 + 2^-64 lies halfway between 1 and the next extended value: ties go to even (1), while a
  // nonzero digit 30,000 places further on tips it up.
  const std::string halfway = "1.0000000000000000000542101086242752217003726400434970855712890625";
  EXPECT_EQ(ReadDecimal(halfway), 1.0L);
  EXPECT_EQ(ReadDecimal(halfway + std::string(30000, '0') + "1"), 1.0L + 0x1p-63L);
  EXPECT_EQ(ReadDecimal(std::string(100000, '0') + "5"), 5.0L);
}

struct AngleCase {
  const char* text;
  long double factor;
  const char* printed;  // nullptr: EOverflow
};

TEST(ScaleAngle, Printed) {
  const AngleCase cases[] = {
      {"1.5707963", DegreesPerRadian, "90.000343"},
      {"1.5", DegreesPerRadian, "85.944000"},
      {"-1.5", DegreesPerRadian, "-85.944000"},
      {"1e2", DegreesPerRadian, "5729.600098"},
      {"90", RadiansPerDegree, "1.570790"},
      {"180", RadiansPerDegree, "3.141581"},
      {"-0", DegreesPerRadian, "-0.000000"},
      {"-0", RadiansPerDegree, "-0.000000"},
      {"abc", DegreesPerRadian, "0.000000"},
      {"abc", RadiansPerDegree, "0.000000"},
      {"5.9e36", DegreesPerRadian, "338046393521412696012497814555495235584.000000"},
      {"6e36", DegreesPerRadian, nullptr},
      {"2e40", RadiansPerDegree, nullptr},
      {"-6e36", DegreesPerRadian, nullptr},
      {"1e499", DegreesPerRadian, nullptr},
      {"1.9496e40", RadiansPerDegree, "340268088104577492687396148566862856192.000000"},
      {"1e-50", DegreesPerRadian, "0.000000"},
      {"-1e-50", DegreesPerRadian, "-0.000000"},
      // degrees to radians
      {"45.5", RadiansPerDegree, "0.794122"},
      {"360", RadiansPerDegree, "6.283161"},
      {"-30", RadiansPerDegree, "-0.523597"},
      {"4", RadiansPerDegree, "0.069813"},
      {"5", RadiansPerDegree, "0.087266"},
      {"6", RadiansPerDegree, "0.104719"},
      // radians to degrees
      {"0.5", DegreesPerRadian, "28.648001"},
      {"1.570796", DegreesPerRadian, "90.000328"},
  };
  for (const auto& c : cases) {
    if (c.printed) {
      EXPECT_EQ(Printed(ScaleAngle(c.text, c.factor)), c.printed) << c.text;
    } else {
      EXPECT_THROW(ScaleAngle(c.text, c.factor), EOverflow) << c.text;
    }
  }
}

TEST(ScaleAngle, OverflowThresholdIsTheHalfwayPoint) {
  // Products just below 2^128 - 2^103 round to the largest single; from it on they overflow.
  const long double below = 0x1.fffffefffffffffep127L;
  const long double at = 0x1.ffffffp127L;
  EXPECT_EQ(ScaleAngle("1", below), 0x1.fffffep127f);
  EXPECT_THROW(ScaleAngle("1", at), EOverflow);
}

TEST(ScaleAngle, SubnormalKeepsItsSign) {
  EXPECT_EQ(ScaleAngle("1e-40", RadiansPerDegree), 1246 * 0x1p-149f);
  EXPECT_EQ(ScaleAngle("-1e-40", RadiansPerDegree), -1246 * 0x1p-149f);
  EXPECT_TRUE(std::signbit(ScaleAngle("-1e-60", RadiansPerDegree)));
}

TEST(ScaleAngle, OverflowMessage) {
  try {
    ScaleAngle("2e40", RadiansPerDegree);
    FAIL();
  } catch (const EOverflow& error) {
    EXPECT_STREQ(error.what(), "Floating point overflow");
  }
}

}  // namespace
}  // namespace zerft
