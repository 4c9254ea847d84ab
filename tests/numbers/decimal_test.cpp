#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <random>
#include <string>

#include "decimal.h"
#include "errors.h"
#include "extended_printer.h"
#include "line_format.h"
#include "number_cases.h"
#include "number_check.h"

namespace zerft {
namespace {

std::string Printed(float value) {
  std::string out;
  AppendFixed6(out, value);
  return out;
}

// The 80 bits in memory order, as the x87 stores them: significand, then sign and exponent.
std::string ExtendedBytes(Extended value) {
  const unsigned signAndExponent = value.biasedExponent | unsigned{value.negative} << 15;
  std::string hex;
  char cell[4];
  for (int i = 0; i < 10; ++i) {
    const unsigned byte =
        i < 8 ? value.significand >> (8 * i) & 0xFF : signAndExponent >> (8 * (i - 8)) & 0xFF;
    std::snprintf(cell, sizeof cell, i ? " %02X" : "%02X", byte);
    hex += cell;
  }
  return hex;
}

Extended Double(double value) { return Extended::FromDouble(value); }

TEST(Constants, ExtendedBytes) {
  EXPECT_EQ(ExtendedBytes(DegreesPerRadian), "00 C8 76 BE 9F 1A 2F E5 04 40");
  EXPECT_EQ(DegreesPerRadian, Extended::FromDouble(57.296));
  EXPECT_EQ(ExtendedBytes(RadiansPerDegree), "A5 4A 5A A5 03 11 FA 8E F9 3F");
}

TEST(Constants, RadiansPerDegreeIsTheRoundedReciprocal) {
  // r × 2^-b nearest to 1 / (d × 2^-a) means |r × d - 2^(a + b)| < d / 2 (no tie can occur).
  const uint128 product = uint128{RadiansPerDegree.significand} * DegreesPerRadian.significand;
  const int power = -(RadiansPerDegree.UnitExponent() + DegreesPerRadian.UnitExponent());
  ASSERT_EQ(power, 127);
  const uint128 target = uint128{1} << power;
  const uint128 distance = product > target ? product - target : target - product;
  EXPECT_LT(distance, DegreesPerRadian.significand / 2);
}

struct DecimalCase {
  const char* text;
  double value;
  bool negativeZero = false;
};

TEST(ReadDecimal, Syntax) {
  const DecimalCase cases[] = {
      {"1.5", 1.5},    {"1,5", 1.5},      {" 2.5 ", 2.5},    {"+.5", 0.5},   {"5.", 5.0},
      {",", 0.0},      {"-0", 0.0, true}, {"-,", 0.0, true}, {"1e2", 100.0}, {"2.5e-1", 0.25},
      {"1E", 1.0},     {"", 0.0},         {"-", 0.0},        {"E5", 0.0},    {"1.2.3", 0.0},
      {"1 000", 0.0},  {"1,000.5", 0.0},  {"\t1", 0.0},      {"0x10", 0.0},  {"1e4999", 0.0},
      {"1e5000", 0.0}, {"-7", -7.0},      {"1e+3", 1000.0},  {"1\r", 0.0},   {"   ", 0.0},
      {"12e", 12.0},   {"1e-", 1.0},
  };
  for (const auto& c : cases) {
    const Extended value = ReadDecimal(c.text);
    EXPECT_EQ(value, Double(c.negativeZero ? -0.0 : c.value)) << '"' << c.text << '"';
    EXPECT_EQ(value.negative, c.negativeZero || c.value < 0) << '"' << c.text << '"';
  }
}

// 10^499 rounded to extended.
constexpr Extended kTenTo499{0xC7C265EA160544AC, 0x4678, false};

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
      const Extended alone = ReadDecimal(text);
      const Extended inside = ReadDecimal(std::string_view(buffer).substr(0, text.size()),
                                          buffer.data() + buffer.size());
      ASSERT_EQ(alone.negative, inside.negative) << text << "|" << after;
      ASSERT_EQ(alone, inside) << text << "|" << after;
    }
  }
  const std::string row = "1234567890123456789,12345678.12345678,00000000000000000001.5";
  const char* end = row.data() + row.size();
  EXPECT_EQ(ReadDecimal(std::string_view(row).substr(0, 19), end),
            (Extended{0x891087A3EF4C08A8, 0x403B, false}));  // 1234567890123456789
  EXPECT_EQ(ReadDecimal(std::string_view(row).substr(20, 17), end),
            (Extended{0xBC614E1F9ADD1092, 0x4016, false}));  // 12345678.12345678
  EXPECT_EQ(ReadDecimal(std::string_view(row).substr(38), end), Double(1.5));
}

TEST(ReadDecimal, LargeExponentIsANumber) {
  EXPECT_EQ(ReadDecimal("1e499"), kTenTo499);
  EXPECT_EQ(ReadDecimal("1e0499"), kTenTo499);
  EXPECT_EQ(ReadDecimal("-1e499"),
            (Extended{kTenTo499.significand, kTenTo499.biasedExponent, true}));
}

TEST(ReadDecimal, EndOfExtendedRange) {
  constexpr Extended largest{0xFFFFFFFFFFFFFFFF, 0x7FFE, false};
  EXPECT_EQ(ReadDecimal("1.18973149535723176502e4932"), largest);
  EXPECT_EQ(ReadDecimal("1.2e4932"), Extended{});              // beyond the largest extended value
  EXPECT_EQ(ReadDecimal("-1.2e4932"), Extended{});             // not a number: +0
  EXPECT_EQ(ReadDecimal("4e-4951"), (Extended{1, 0, false}));  // 2^-16445
  EXPECT_EQ(ReadDecimal("1e-4951"), Extended{});
  EXPECT_EQ(ReadDecimal("1e-4960"), Extended{});
  EXPECT_TRUE(ReadDecimal("-1e-4960").negative);
}

TEST(ReadDecimal, CorrectlyRoundedOnBothPaths) {
  // Up to 19 digits and exponents within ±27 take the one-division path, the rest the general
  // one; both give the correctly rounded extended value.
  const struct {
    const char* text;
    Extended value;
  } cases[] = {
      {"0.1", {0xCCCCCCCCCCCCCCCD, 0x3FFB, false}},
      {"0,1", {0xCCCCCCCCCCCCCCCD, 0x3FFB, false}},
      {"1.5707963", {0xC90FDA6896C24EC5, 0x3FFF, false}},
      {"9999999999999999999", {0x8AC7230489E7FFFF, 0x403E, false}},
      {"0.000000000000000000000000001", {0x9E74D1B791E07E48, 0x3FA5, false}},
      {"123456789012345678e9", {0xCC3DFBE2B1E54FEE, 0x4055, false}},
      {"1234567890123456789012345", {0x82B7079B53221EF1, 0x404F, false}},
      {"0.1000000000000000000000000000000000000001", {0xCCCCCCCCCCCCCCCD, 0x3FFB, false}},
      {"3.14159265358979323846264338327950288", {0xC90FDAA22168C235, 0x4000, false}},
      {"1e-28", {0xFD87B5F28300CA0E, 0x3FA1, false}},
      {"1e28", {0x813F3978F8940984, 0x405C, false}},
      {"4.9e-4951", {0x0000000000000001, 0x0000, false}},
      {"7.2911220195563974e-4941", {0x00000004A8360B4D, 0x0000, false}},
  };
  for (const auto& c : cases) EXPECT_EQ(ReadDecimal(c.text), c.value) << c.text;
}

TEST(ReadDecimal, VeryLongDigitRuns) {
  const std::string ones(200000, '1');
  EXPECT_EQ(ReadDecimal("0." + ones), (Extended{0xE38E38E38E38E38E, 0x3FFB, false}));
  // 1 + 2^-64 lies halfway between 1 and the next extended value: ties go to even (1), while a
  // nonzero digit 30,000 places further on tips it up.
  const std::string halfway = "1.0000000000000000000542101086242752217003726400434970855712890625";
  EXPECT_EQ(ReadDecimal(halfway), Double(1.0));
  EXPECT_EQ(ReadDecimal(halfway + std::string(30000, '0') + "1"),
            (Extended{0x8000000000000001, 0x3FFF, false}));  // 1 + 2^-63
  EXPECT_EQ(ReadDecimal(std::string(100000, '0') + "5"), Double(5.0));
}

struct AngleCase {
  const char* text;
  Extended factor;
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
  constexpr Extended below{0xFFFFFF7FFFFFFFFF, 0x407E, false};  // 0x1.fffffefffffffffep127
  constexpr Extended at{0xFFFFFF8000000000, 0x407E, false};     // 0x1.ffffffp127
  EXPECT_EQ(ScaleAngle("1", below), 0x1.fffffep127f);
  EXPECT_THROW(ScaleAngle("1", at), EOverflow);
}

TEST(ScaleAngle, RoundsTheProductToExtendedFirst) {
  // Values whose product rounds to extended exactly onto a halfway point between two singles, so
  // that it then goes to the even one; the exact product rounded once would give the other.
  const struct {
    const char* text;
    Extended factor;
    float twice;
    float once;
  } cases[] = {
      {"0.3092830089908909877989377779083923769576358608901500701904296875", DegreesPerRadian,
       0x1.1b87e8p+4f, 0x1.1b87e6p+4f},
      {"0.180053256537387640001863543803839462498217471875250339508056640625", DegreesPerRadian,
       0x1.4a1f64p+3f, 0x1.4a1f62p+3f},
      {"0.217932249640193410018871970901255252783812466077506542205810546875", DegreesPerRadian,
       0x1.8f929cp+3f, 0x1.8f929ap+3f},
      {"23.561023723840713244015443450507518718950450420379638671875", RadiansPerDegree,
       0x1.a515c4p-2f, 0x1.a515c6p-2f},
      {"37.7932572178840633092544720739169861190021038055419921875", RadiansPerDegree,
       0x1.51b8f4p-1f, 0x1.51b8f6p-1f},
      {"-25.99877884602546663540822979854283403255976736545562744140625", RadiansPerDegree,
       -0x1.d0a72p-2f, -0x1.d0a722p-2f},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ScaleAngle(c.text, c.factor), c.twice) << c.text;
    EXPECT_NE(c.twice, c.once);
  }
}

// The single's bits, or empty where ScaleAngle raises EOverflow.
std::optional<std::uint32_t> ScaledBits(std::string_view text, Extended factor,
                                        const char* readableEnd = nullptr) {
  try {
    return std::bit_cast<std::uint32_t>(ScaleAngle(text, factor, readableEnd));
  } catch (const EOverflow&) {
    return std::nullopt;
  }
}

// Inside a longer text the angle is read in one pass of 16 bytes; what follows must change
// nothing, and a short text alone goes the long way.
TEST(ScaleAngle, LookingAheadGivesTheSameValue) {
  std::mt19937 random(5);
  const std::string alphabet = "0123456789.,-+ e";
  for (int i = 0; i < 20000; ++i) {
    std::string text;
    const int length = static_cast<int>(random() % 20);
    for (int k = 0; k < length; ++k) text += alphabet[random() % (k < 2 ? alphabet.size() : 12)];
    for (const char* after : {"7", "12345678901234567890", ".5,", " x"}) {
      const std::string buffer = text + after;
      const std::string_view inside = std::string_view(buffer).substr(0, text.size());
      for (const Extended factor : {DegreesPerRadian, RadiansPerDegree}) {
        ASSERT_EQ(ScaledBits(text, factor),
                  ScaledBits(inside, factor, buffer.data() + buffer.size()))
            << text << "|" << after;
      }
    }
  }
}

// Texts of 19 digits whose products lie on, and a few units either side of, halfway points between
// two singles: where the one product cannot tell the single, ScaleAngle must take the steps, and
// its result must be theirs.
TEST(ScaleAngle, OneProductAgreesWithTheStepsNearHalfwayPoints) {
  std::mt19937_64 random(11);
  int onHalfway = 0, nearHalfway = 0;
  for (int i = 0; i < 400; ++i) {
    const bool degrees = i % 2 == 0;
    const Extended factor = degrees ? DegreesPerRadian : RadiansPerDegree;
    const Extended inverse = degrees ? RadiansPerDegree : DegreesPerRadian;
    // A halfway point between singles within ±2^12, divided by the factor (times its inverse, off
    // by a few units of the last place), then written with 19 digits.
    const std::uint64_t single = (random() | std::uint64_t{1} << 23) & 0xFFFFFF;
    const int lead = static_cast<int>(random() % 24) - 12;
    const Extended halfway{(2 * single + 1) << 39, static_cast<std::uint16_t>(lead + 16383), false};
    const Extended quotient = Multiply(halfway, inverse);
    ExactDecimal exact = ExactDecimalOf(quotient.significand, quotient.UnitExponent());
    const auto cut = static_cast<std::int64_t>(exact.digits.size()) - 19;
    exact.power10 += cut;
    const std::uint64_t middle = std::stoull(exact.digits.substr(0, 19));
    for (int step = -40; step <= 40; ++step) {
      // digits × 10^power10 as a text with a decimal point and no exponent
      const std::string digits = std::to_string(middle + static_cast<std::uint64_t>(step));
      const auto point = static_cast<std::int64_t>(digits.size()) + exact.power10;
      ASSERT_LT(point, 19);
      const std::string text =
          point > 0 ? digits.substr(0, static_cast<std::size_t>(point)) + "." +
                          digits.substr(static_cast<std::size_t>(point))
                    : "0." + std::string(static_cast<std::size_t>(-point), '0') + digits;
      const Extended product = Multiply(ReadDecimal(text), factor);
      const std::uint64_t below = product.significand & ((std::uint64_t{1} << 40) - 1);
      const std::uint64_t distance = below > (std::uint64_t{1} << 39)
                                         ? below - (std::uint64_t{1} << 39)
                                         : (std::uint64_t{1} << 39) - below;
      onHalfway += distance == 0;
      nearHalfway += distance != 0 && distance < 64;
      const std::string buffer = text + ",0,0);";
      const std::uint32_t steps = std::bit_cast<std::uint32_t>(*RoundToSingle(product));
      ASSERT_EQ(ScaledBits(text, factor), steps) << text;
      ASSERT_EQ(ScaledBits(std::string_view(buffer).substr(0, text.size()), factor,
                           buffer.data() + buffer.size()),
                steps)
          << text;
    }
  }
  // The texts reach the cases that matter: products on a halfway point, and around it.
  EXPECT_GT(onHalfway, 100);
  EXPECT_GT(nearHalfway, 1000);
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

// ReadDecimal and ScaleAngle against the x87 path they replaced, where that path exists.
#if ZERFT_X87_REFERENCE
TEST(NumberEngine, AgreesWithTheX87OnTheEdgeCases) {
  const std::string texts[] = {
      "1.5",
      "1,5",
      " 2.5 ",
      "+.5",
      "5.",
      ",",
      "-0",
      "-,",
      "1e2",
      "2.5e-1",
      "1E",
      "",
      "-",
      "E5",
      "1.2.3",
      "1 000",
      "1,000.5",
      "\t1",
      "0x10",
      "1e499",
      "1e4999",
      "1e5000",
      "1.5707963",
      "-1.5",
      "90",
      "180",
      "abc",
      "5.9e36",
      "6e36",
      "2e40",
      "-6e36",
      "1.9496e40",
      "1.9497e40",
      "1e-50",
      "-1e-50",
      "1e-40",
      "-1e-60",
      "1.18973149535723176502e4932",
      "1.2e4932",
      "-1.2e4932",
      "4e-4951",
      "1e-4951",
      "1e-4960",
      "-1e-4960",
      "3.6e-4951",
      "1.8e-4951",
      "5.93907e36",
      "5.93908e36",
      "0." + std::string(200000, '1'),
      std::string(100000, '0') + "5",
      // Exponents at the edges of the one-pass reading: three digits, 64 bits, 27 decimals.
      "1e-0",
      "1e+",
      "1e-",
      ".e5",
      "-0e999",
      "-0.0e-999",
      "1e0001",
      "1e0500",
      "1e 5",
      "1e5 ",
      "1e5e5",
      "25e-3",
      "-1.5707963e-3",
      "1.5E+2",
      "1e19",
      "1e20",
      "18446744073709551615e0",
      "1844674407370955161.6e1",
      "1844674407370955162e1",
      "1.5e-26",
      "15e-27",
      "15e-28",
      "1234567890123456789e-8",
      "1234567890123456789e-9",
      "1.0000000000000000000542101086242752217003726400434970855712890625",
      "1.0000000000000000000542101086242752217003726400434970855712890625" +
          std::string(30000, '0') + "1",
  };
  for (const std::string& text : texts) {
    EXPECT_EQ(EngineDifference(text), "") << '"' << text.substr(0, 80) << '"';
  }
}

TEST(NumberEngine, AgreesWithTheX87OnAMillionTexts) {
  NumberCases cases(20240601);
  int differences = 0;
  for (int i = 0; i < 1000000; ++i) {
    const std::string text = cases.Next();
    const std::string difference = EngineDifference(text);
    if (!difference.empty() && ++differences <= 10) {
      ADD_FAILURE() << '"' << text.substr(0, 200) << "\" (" << text.size()
                    << " bytes): " << difference;
    }
  }
  EXPECT_EQ(differences, 0);
}
#endif

}  // namespace
}  // namespace zerft
