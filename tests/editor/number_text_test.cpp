#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>

#include "number_text.h"

namespace zerft {
namespace {

struct SpellingCase {
  const char* text;
  const char* spelled;  // null: the problem below
  NumberProblem problem = NumberProblem::kNone;
};

std::string Spelled(NumberProblem (*append)(std::string&, std::string_view), const char* text,
                    NumberProblem& problem) {
  std::string out = "<";
  problem = append(out, text);
  return out;
}

TEST(AppendPawnFloat, Spellings) {
  const SpellingCase cases[] = {
      // plain decimals as written, ".0" added to those without a point
      {"1.5", "1.5"},
      {"-16.25", "-16.25"},
      {"90", "90.0"},
      {"-0", "-0.0"},
      {"007.50", "007.50"},
      {"0.1000000000000000055511151231257827", "0.1000000000000000055511151231257827"},
      {" 2.5\t", "2.5"},
      {"\r\n3\n", "3.0"},
      // other spellings: the shortest plain decimal of the float
      {"1e2", "100.0"},
      {"2.5E-1", "0.25"},
      {"+5", "5.0"},
      {"+.5", "0.5"},
      {".5", "0.5"},
      {"5.", "5.0"},
      {"-.0", "-0.0"},
      {"1e-7", "0.0000001"},
      {"1.5e10", "15000000000.0"},
      {"3.4028235e38", "340282350000000000000000000000000000000.0"},
      {"1e-50", "0.0"},
      {"-1e-50", "-0.0"},
      {"1e-45", "0.000000000000000000000000000000000000000000001"},
      {"1e0000000000000000000000000002", "100.0"},
      // beyond the float range
      {"1e39", nullptr, NumberProblem::kOutOfRange},
      {"-4e38", nullptr, NumberProblem::kOutOfRange},
      {"1e99999999999", nullptr, NumberProblem::kOutOfRange},
      {"9999999999999999999999999999999999999999", nullptr, NumberProblem::kOutOfRange},
      {"340282350000000000000000000000000000000", "340282350000000000000000000000000000000.0"},
      // no numbers
      {"", nullptr, NumberProblem::kNotANumber},
      {"   ", nullptr, NumberProblem::kNotANumber},
      {".", nullptr, NumberProblem::kNotANumber},
      {"-", nullptr, NumberProblem::kNotANumber},
      {"1,5", nullptr, NumberProblem::kNotANumber},
      {"1 5", nullptr, NumberProblem::kNotANumber},
      {"1e", nullptr, NumberProblem::kNotANumber},
      {"e5", nullptr, NumberProblem::kNotANumber},
      {"0x10", nullptr, NumberProblem::kNotANumber},
      {"inf", nullptr, NumberProblem::kNotANumber},
      {"nan", nullptr, NumberProblem::kNotANumber},
      {"--1", nullptr, NumberProblem::kNotANumber},
      {"1.2.3", nullptr, NumberProblem::kNotANumber},
  };
  for (const SpellingCase& c : cases) {
    NumberProblem problem;
    const std::string out = Spelled(AppendPawnFloat, c.text, problem);
    EXPECT_EQ(problem, c.problem) << '"' << c.text << '"';
    EXPECT_EQ(out, std::string("<") + (c.spelled ? c.spelled : "")) << '"' << c.text << '"';
  }
}

TEST(AppendPawnFloat, ReadsBackAsTheSameFloat) {
  std::mt19937 random(7);
  for (int k = 0; k < 20000; ++k) {
    std::uint32_t bits = random();
    float value;
    std::memcpy(&value, &bits, sizeof value);
    if (!std::isfinite(value)) continue;
    char text[64];
    const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific);
    std::string spelled;
    ASSERT_EQ(AppendPawnFloat(spelled, std::string_view(text, end.ptr - text)),
              NumberProblem::kNone);
    ASSERT_TRUE(IsPawnNumberLiteral(spelled)) << spelled;
    ASSERT_EQ(spelled.find('e'), std::string::npos) << spelled;
    float back;
    std::from_chars(spelled.data(), spelled.data() + spelled.size(), back);
    ASSERT_EQ(std::bit_cast<std::uint32_t>(back), std::bit_cast<std::uint32_t>(value))
        << text << " " << spelled;
  }
}

TEST(AppendPawnInteger, Spellings) {
  const SpellingCase cases[] = {
      {"1337", "1337"},
      {"-1", "-1"},
      {"007", "007"},
      {"-0", "-0"},
      {" 42 ", "42"},
      {"2147483647", "2147483647"},
      {"-2147483648", "-2147483648"},
      {"00000000000000000000000001", "00000000000000000000000001"},
      // whole numbers spelled otherwise become their digits
      {"1.0", "1"},
      {"+5", "5"},
      {"1e3", "1000"},
      {"12.5e1", "125"},
      {"-0.0", "0"},
      {"0e99999999", "0"},
      {"1000e-3", "1"},
      {"5.", "5"},
      // fractions, even far down, are no whole numbers
      {"1.5", nullptr, NumberProblem::kNotWhole},
      {"1.0000000000000000000001", nullptr, NumberProblem::kNotWhole},
      {"1e-1", nullptr, NumberProblem::kNotWhole},
      {".5", nullptr, NumberProblem::kNotWhole},
      // beyond 32 bits
      {"2147483648", nullptr, NumberProblem::kOutOfRange},
      {"-2147483649", nullptr, NumberProblem::kOutOfRange},
      {"1e10", nullptr, NumberProblem::kOutOfRange},
      {"1e99999999999", nullptr, NumberProblem::kOutOfRange},
      {"", nullptr, NumberProblem::kNotANumber},
      {"abc", nullptr, NumberProblem::kNotANumber},
      {"0x10", nullptr, NumberProblem::kNotANumber},
  };
  for (const SpellingCase& c : cases) {
    NumberProblem problem;
    const std::string out = Spelled(AppendPawnInteger, c.text, problem);
    EXPECT_EQ(problem, c.problem) << '"' << c.text << '"';
    EXPECT_EQ(out, std::string("<") + (c.spelled ? c.spelled : "")) << '"' << c.text << '"';
  }
}

TEST(MapNumberValue, Values) {
  EXPECT_EQ(MapNumberValue("1"), 1.0);
  EXPECT_EQ(MapNumberValue(" 1.0e0 "), 1.0);
  EXPECT_EQ(MapNumberValue("-0"), 0.0);
  EXPECT_EQ(MapNumberValue("1e400"), HUGE_VAL);
  EXPECT_EQ(MapNumberValue("-1e400"), -HUGE_VAL);
  EXPECT_EQ(MapNumberValue("1e-400"), 0.0);
  EXPECT_EQ(MapNumberValue("0." + std::string(400, '0') + "1"), 0.0);
  EXPECT_EQ(MapNumberValue("1" + std::string(400, '0')), HUGE_VAL);
  EXPECT_EQ(MapNumberValue("x"), std::nullopt);
  EXPECT_EQ(MapIntegerValue("255.0"), 255);
  EXPECT_EQ(MapIntegerValue("-3"), -3);
  EXPECT_EQ(MapIntegerValue("2.5"), std::nullopt);
  EXPECT_EQ(MapIntegerValue("4294967296"), std::nullopt);
  // Plain digits of up to nine, read at once, and what lies just past them.
  EXPECT_EQ(MapIntegerValue("999999999"), 999999999);
  EXPECT_EQ(MapIntegerValue("-999999999"), -999999999);
  EXPECT_EQ(MapIntegerValue("2147483647"), 2147483647);
  EXPECT_EQ(MapIntegerValue("-2147483648"), -2147483648);
  EXPECT_EQ(MapIntegerValue("-0"), 0);
  EXPECT_EQ(MapIntegerValue("007"), 7);
  EXPECT_EQ(MapIntegerValue(" 5 "), 5);
  EXPECT_EQ(MapIntegerValue("-"), std::nullopt);
  EXPECT_EQ(MapIntegerValue(""), std::nullopt);
  EXPECT_EQ(MapIntegerValue("--5"), std::nullopt);
  EXPECT_EQ(MapIntegerValue("5-"), std::nullopt);
}

TEST(PawnLiterals, Syntax) {
  struct Case {
    const char* text;
    bool integer;
    bool number;
  };
  const Case cases[] = {
      {"0", true, true},       {"-12", true, true},    {"1.5", false, true},
      {"-1.5", false, true},   {"1.0e5", false, true}, {"1e-5", false, true},
      {"1E+5", false, true},   {"", false, false},     {"-", false, false},
      {"+1", false, false},    {"1.", false, false},   {".5", false, false},
      {"1e", false, false},    {" 1", false, false},   {"0x10", false, false},
      {"1_000", false, false}, {"x", false, false},    {"1.5.5", false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsPawnIntegerLiteral(c.text), c.integer) << '"' << c.text << '"';
    EXPECT_EQ(IsPawnNumberLiteral(c.text), c.number) << '"' << c.text << '"';
  }
}

}  // namespace
}  // namespace zerft
