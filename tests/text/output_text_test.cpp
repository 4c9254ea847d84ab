#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

#include "output_text.h"

namespace zerft {
namespace {

TEST(OutputText, LinesByCrLf) {
  OutputText output;
  output.AddLine("a");
  output.AddLine("");
  output.AddLine("b\r\nc");
  output.AddLine("d\r");
  EXPECT_EQ(output.Text(), "a\r\n\r\nb\r\nc\r\nd\r\r\n");
  EXPECT_EQ(output.LineCount(), 5);
  output.DeleteLine(4);
  EXPECT_EQ(output.Text(), "a\r\n\r\nb\r\nc\r\n");
  output.DeleteLine(1);
  EXPECT_EQ(output.Text(), "a\r\nb\r\nc\r\n");
  output.DeleteLine(3);
  output.DeleteLine(-1);
  EXPECT_EQ(output.LineCount(), 3);
  const std::string wide(5000, 'w');
  output.AddLine(wide);
  output.DeleteLine(output.LineCount() - 1);
  EXPECT_EQ(output.Text(), "a\r\nb\r\nc\r\n");
  output.DeleteLine(0);
  output.DeleteLine(0);
  output.DeleteLine(0);
  EXPECT_EQ(output.Text(), "");
  EXPECT_EQ(output.LineCount(), 0);
}

TEST(OutputText, LastLineStart) {
  const struct {
    std::string text;
    std::size_t start;
  } cases[] = {
      {"", 0},         {"x", 0},           {"\r\n", 0},     {"a\r\n", 0},   {"a\r\nb\r\n", 3},
      {"\r\n\r\n", 2}, {"a\r\n\n\r\n", 3}, {"a\rb\r\n", 0}, {"a\r\r\n", 0}, {"a\r\nbc", 3},
  };
  for (const auto& c : cases) EXPECT_EQ(LastLineStart(c.text), c.start) << c.text;
}

TEST(OutputText, CountsPairsAcrossBlocks) {
  // Pairs anywhere, also across the 64-byte steps of the count.
  std::mt19937 random(11);
  for (int i = 0; i < 3000; ++i) {
    std::string text(random() % 300, 'x');
    for (char& ch : text) ch = "\r\nx"[random() % 3];
    std::int64_t expected = 0;
    for (std::size_t k = 0; k + 1 < text.size(); ++k) {
      if (text[k] == '\r' && text[k + 1] == '\n') ++expected, ++k;
    }
    ASSERT_EQ(CountCrLf(text), expected) << i;
  }
}

}  // namespace
}  // namespace zerft
