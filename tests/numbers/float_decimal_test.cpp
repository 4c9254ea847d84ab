#include "float_decimal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "decimal_value.h"
#include "float_reference.h"

namespace zerft {
namespace {

// "DIGITSeN" (the form ExactDecimal writes, with an optional "-") as the engine takes it.
struct Spelled {
  explicit Spelled(const std::string& text) : text_(text) {
    const bool negative = text_[0] == '-';
    const std::size_t e = text_.find('e');
    const std::string_view digits = std::string_view(text_).substr(negative, e - negative);
    digits_ = SignificantDigits(digits, {}, std::stoll(text_.substr(e + 1)));
    negative_ = negative;
  }
  float Float() const { return RoundDecimalToFloat(digits_, negative_); }
  double Double() const { return RoundDecimalToDouble(digits_, negative_); }

 private:
  std::string text_;
  DecimalDigits digits_;
  bool negative_ = false;
};

std::uint32_t FloatBits(float value) {
  std::uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

std::uint64_t DoubleBits(double value) {
  std::uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

// The text of a halfway point, `digit` ("1" or nothing) added far below it or a unit taken off
// its last digit (which is 5: the point is an odd multiple of a power of two below 1).
std::string Near(const std::string& exact, int direction) {
  const std::size_t e = exact.find('e');
  std::string digits = exact.substr(0, e);
  std::int64_t power = std::stoll(exact.substr(e + 1));
  if (direction > 0) {
    digits += "0000000000000000000000000000001";
    power -= 31;
  } else if (direction < 0) {
    --digits.back();
  }
  return digits + "e" + std::to_string(power);
}

TEST(RoundDecimalToFloat, HalfwayPointsAndEdges) {
  const std::string smallestHalf = ExactDecimal(1, -150);  // between 0 and the smallest float
  const std::string topHalf = ExactDecimal((1u << 25) - 1, 103);  // between the largest and 2^128
  const std::string oneUp = ExactDecimal((1u << 24) + 1, -24);    // between 1 and the next float
  const std::string threeUp = ExactDecimal((1u << 24) + 3, -24);
  struct Case {
    std::string text;
    std::uint32_t bits;
  };
  const Case cases[] = {
      {smallestHalf, 0},  // a tie, to the even zero
      {Near(smallestHalf, 1), 1},
      {Near(smallestHalf, -1), 0},
      {topHalf, 0x7F800000},  // a tie, to the even 2^128: infinity
      {Near(topHalf, -1), 0x7F7FFFFF},
      {oneUp, 0x3F800000},  // ties to the even neighbour: down here, up at the next
      {Near(oneUp, 1), 0x3F800001},
      {threeUp, 0x3F800002},
      {Near(threeUp, -1), 0x3F800001},
      {"16777217e0", 0x4B800000},
      {"-16777219e0", 0xCB800002},
      {"1e-50", 0},
      {"-1e-50", 0x80000000},
      {"1e39", 0x7F800000},
      {"1e0", 0x3F800000},
      {"1e-1", 0x3DCCCCCD},
      {"1e5000", 0x7F800000},
      {"1e-5000", 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FloatBits(Spelled(c.text).Float()), c.bits) << c.text;
  }
}

TEST(RoundDecimalToDouble, HalfwayPointsAndEdges) {
  const std::uint64_t top = (std::uint64_t{1} << 54) - 1;
  const std::string smallestHalf = ExactDecimal(1, -1075);
  const std::string topHalf = ExactDecimal(top, 970);
  const std::string oneUp = ExactDecimal((std::uint64_t{1} << 53) + 1, -53);
  struct Case {
    std::string text;
    std::uint64_t bits;
  };
  const Case cases[] = {
      {smallestHalf, 0},
      {Near(smallestHalf, 1), 1},
      {topHalf, 0x7FF0000000000000},
      {Near(topHalf, -1), 0x7FEFFFFFFFFFFFFF},
      {oneUp, 0x3FF0000000000000},
      {Near(oneUp, 1), 0x3FF0000000000001},
      {"9007199254740993e0", 0x4340000000000000},
      {"-9007199254740995e0", 0xC340000000000002},
      {"1e-1", 0x3FB999999999999A},
      {"1e-400", 0},
      {"1e309", 0x7FF0000000000000},
      // the texts that once hung other readers, either side of the smallest normal's halfway
      // point below it
      {"22250738585072011e-324", 0x000FFFFFFFFFFFFF},
      {"22250738585072012e-324", 0x0010000000000000},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DoubleBits(Spelled(c.text).Double()), c.bits) << c.text;
  }
}

TEST(ShortestFloatDecimal, Digits) {
  struct Case {
    float value;
    const char* digits;
    int exponent;
  };
  const Case cases[] = {
      {0.0f, "0", 0},
      {1.0f, "1", 0},
      {0.1f, "1", -1},
      {-2.5f, "25", 0},
      {16777216.0f, "16777216", 7},
      {1e10f, "1", 10},
      {std::numeric_limits<float>::max(), "34028235", 38},
      {std::numeric_limits<float>::min(), "11754944", -38},
      {std::numeric_limits<float>::denorm_min(), "1", -45},
      {8589934592.0f, "8589935", 9},  // powers of two, with half as far to go below them
      {0x1p-100f, "7888609", -31},
      {0x1p90f, "12379401", 27},
      {33554432.0f, "33554432", 7},
  };
  for (const Case& c : cases) {
    const ShortestDecimal shortest = ShortestFloatDecimal(c.value);
    EXPECT_EQ(std::string(shortest.digits, shortest.count), c.digits) << c.value;
    EXPECT_EQ(shortest.exponent, c.exponent) << c.value;
    EXPECT_EQ(shortest.negative, std::signbit(c.value)) << c.value;
  }
  EXPECT_TRUE(ShortestFloatDecimal(-0.0f).negative);
}

#if ZERFT_FLOAT_REFERENCE
// Every float of a few whole families, and two million at random; scripts/check-floats takes
// all 2^32.
TEST(ShortestFloatDecimal, AgreesWithToChars) {
  auto check = [](std::uint32_t bits) {
    float value;
    std::memcpy(&value, &bits, sizeof value);
    if (!std::isfinite(value)) return;
    const std::string difference = ShortestDifference(value);
    ASSERT_TRUE(difference.empty()) << difference;
  };
  // The first and last 64 of each binade (powers of two and their neighbours among them), and
  // the first 2^16 subnormals.
  for (std::uint32_t biased = 0; biased < 255; ++biased) {
    for (std::uint32_t low = 0; low < 64; ++low) {
      ASSERT_NO_FATAL_FAILURE(check(biased << 23 | low));
      ASSERT_NO_FATAL_FAILURE(check(biased << 23 | (0x7FFFFF - low)));
    }
  }
  for (std::uint32_t bits = 0; bits < 1u << 16; ++bits) ASSERT_NO_FATAL_FAILURE(check(bits));
  // Every integer up to 2^17, and the floats that read and print known hard cases.
  for (std::uint32_t n = 0; n <= 1u << 17; ++n) {
    ASSERT_NO_FATAL_FAILURE(check(FloatBits(static_cast<float>(n))));
  }
  std::mt19937 random(11);
  for (int k = 0; k < 2'000'000; ++k) ASSERT_NO_FATAL_FAILURE(check(random()));
}

TEST(FloatReading, AgreesWithFromCharsOnHardTexts) {
  HardNumberTexts texts(5);
  for (int k = 0; k < 300'000; ++k) {
    const std::string text = texts.Next();
    const std::string difference = ReadingDifference(text);
    ASSERT_TRUE(difference.empty()) << '"' << text << "\": " << difference;
  }
}

TEST(FloatReading, AgreesWithFromChars) {
  // Hard cases of float and double printing and reading known from their literature, each as the
  // text that names it and as the shortest text of its float, and the neighbours of both.
  const char* const texts[] = {"4.7223665E21",
                               "8388608.0",
                               "1.6777216E7",
                               "3.3554436E7",
                               "6.7131496E7",
                               "1.9310392E-38",
                               "-2.47E-43",
                               "1.993244E-38",
                               "4103.9003",
                               "5.3399997E9",
                               "6.0898E-39",
                               "0.0010310042",
                               "2.8823261E17",
                               "7.0385309E-26",
                               "9.2234038E17",
                               "6.7108872E7",
                               "1.0E-44",
                               "2.816025E14",
                               "9.223372E18",
                               "1.5846085E29",
                               "1.1811161E19",
                               "5.368709E18",
                               "4.6143165E18",
                               "0.007812537",
                               "1.4E-45",
                               "1.18697724E20",
                               "1.00014165E-36",
                               "200.0",
                               "3.3554432E7",
                               "6.7108864E17",
                               "1.3421773E18",
                               "2.6843546E18",
                               "1.2345678",
                               "1.23456735E-36",
                               "2.2250738585072011e-308",
                               "2.2250738585072012e-308",
                               "1.7976931348623157e308",
                               "4.9406564584124654e-324",
                               "9007199254740993",
                               "0.1",
                               "0.3",
                               "123456789012345678901234567890",
                               "7.038531e-26",
                               "1e23",
                               "8.41e21",
                               "5e-324",
                               "3.0e-44"};
  for (const char* text : texts) {
    std::string difference = ReadingDifference(text);
    ASSERT_TRUE(difference.empty()) << text << ": " << difference;
    float value = 0;
    std::from_chars(text, text + std::strlen(text), value);
    for (int step = -2; step <= 2; ++step) {
      const std::uint32_t bits = FloatBits(value) + static_cast<std::uint32_t>(step);
      float neighbour;
      std::memcpy(&neighbour, &bits, sizeof neighbour);
      if (!std::isfinite(neighbour)) continue;
      difference = ShortestDifference(neighbour);
      ASSERT_TRUE(difference.empty()) << text << ": " << difference;
    }
  }
}
#endif

}  // namespace
}  // namespace zerft
