#include <gtest/gtest.h>

#include <string>

#include "lead_trim.h"

namespace zerft {
namespace {

TEST(LeadTrimmedAppend, ByteByByte) {
  const struct {
    std::string added;
    std::string field;
  } cases[] = {
      {"971", "971"}, {" 971", "971"},    {"(1337", "1337"}, {"-5", "5"},
      {"007", "7"},   {"0", "0"},         {"a0b", "a0b"},    {"", ""},
      {"\r\n ", " "}, {"\x80-", "\x80-"}, {"1 ", "1 "},
  };
  for (const auto& c : cases) {
    std::string byByte;
    for (char ch : c.added) LeadTrimmedAppend(byByte, ch);
    EXPECT_EQ(byByte, c.field) << c.added;
    std::string atOnce;
    LeadTrimmedAppend(atOnce, c.added);
    EXPECT_EQ(atOnce, c.field) << c.added;
  }
}

}  // namespace
}  // namespace zerft
