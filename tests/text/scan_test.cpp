#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

#include "scan.h"

namespace zerft {
namespace {

// Searches in turn from anywhere after the pair found last: within the 64 positions looked at
// last, past them, at the edges of the steps and next to the last position.
TEST(BytePairFinder, FindsTheFirstPairFromAnyStart) {
  std::mt19937 random(13);
  for (int i = 0; i < 3000; ++i) {
    std::string text(2 + random() % 300, 'x');
    for (char& ch : text) ch = "<ox"[random() % 3];
    const std::int64_t last = static_cast<std::int64_t>(text.size() - 1 - random() % 2);
    const auto firstFrom = [&](std::int64_t from) -> std::int64_t {
      for (std::int64_t k = from; k <= last; ++k) {
        if (text[k - 1] == '<' && text[k] == 'o') return k;
      }
      return 0;
    };
    BytePairFinder finder(text, last, '<', 'o');
    std::int64_t from = 1;
    for (;;) {
      const std::int64_t found = finder.Next(from);
      ASSERT_EQ(found, firstFrom(from)) << i << " from " << from;
      if (found == 0) break;
      from = found + 1 + (random() % 4 == 0 ? static_cast<std::int64_t>(random() % 70) : 0);
    }
  }
}

}  // namespace
}  // namespace zerft
