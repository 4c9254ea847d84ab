#include <gtest/gtest.h>

#include <string>

#include "number_cases.h"
#include "number_check.h"

namespace zerft {
namespace {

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
