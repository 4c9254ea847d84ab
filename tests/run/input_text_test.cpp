#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "errors.h"
#include "input_text.h"

namespace zerft {
namespace {

TEST(InputText, CharAtBounds) {
  const InputText text("abc");
  EXPECT_EQ(text.CharAt(1), 'a');
  EXPECT_EQ(text.CharAt(3), 'c');
  EXPECT_THROW(text.CharAt(0), ERangeError);
  EXPECT_THROW(text.CharAt(4), ERangeError);
  EXPECT_THROW(InputText("").CharAt(1), ERangeError);
  EXPECT_EQ(InputText(std::string_view("\xff", 1)).CharAt(1), 0xFF);
  try {
    text.CharAt(4);
  } catch (const ConversionError& error) {
    EXPECT_STREQ(error.what(), "Range check error");
  }
}

}  // namespace
}  // namespace zerft
