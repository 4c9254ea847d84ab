#include <gtest/gtest.h>

#include <string>

#include "errors.h"

namespace zerft {
namespace {

TEST(ErrorBoxText, PeriodRule) {
  const struct {
    std::string message, text;
  } cases[] = {
      {"Range check error", "Range check error."},
      {"Done.", "Done."},
      {"a,", "a,"},
      {"a-", "a-"},
      {"a)", "a)"},
      {"a ", "a "},
      {"a/", "a/."},
      {"file1", "file1."},
      {"\xC0", "\xC0."},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(ErrorBoxText(c.message), c.text);
  EXPECT_EQ(ErrorBoxText(CannotOpenFileMessage("/tmp/x.map")), "Cannot open file /tmp/x.map.");
}

}  // namespace
}  // namespace zerft
