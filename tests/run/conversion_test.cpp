#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "conversion.h"
#include "errors.h"
#include "recording_host.h"

namespace zerft {
namespace {

TEST(ElapsedCaption, Text) {
  EXPECT_EQ(ElapsedCaption(0), "0 ms");
  EXPECT_EQ(ElapsedCaption(1500), "1500 ms");
  EXPECT_EQ(ElapsedCaption(4294967295u), "4294967295 ms");
}

std::uint32_t WrappingTicks() {
  static std::uint32_t readings[] = {0xFFFFFFF0u, 0x10u};
  static int next = 0;
  return readings[next++ % 2];
}

TEST(ConversionRun, FrameAndWrappedCounter) {
  testing::RecordingHost host;
  ConversionRun(
      host, [&] { host.UnlockControls(); }, WrappingTicks);
  EXPECT_EQ(host.calls, (std::vector<std::string>{"Lock", "Clear", "Unlock", "Caption 32 ms"}));
}

TEST(ConversionRun, ErrorUnlocksAndKeepsTheCaption) {
  testing::RecordingHost host;
  host.AddOutputLine("old");
  EXPECT_THROW(ConversionRun(host,
                             [&] {
                               host.AddOutputLine("kept");
                               throw ERangeError();
                             }),
               ERangeError);
  EXPECT_EQ(host.calls, (std::vector<std::string>{"Lock", "Clear", "Unlock"}));
  EXPECT_EQ(host.Lines(), std::vector<std::string>{"kept"});
  EXPECT_EQ(host.caption, "title");
}

TEST(ScanProgress, ValuesOfEveryStep) {
  for (std::int64_t length : {2, 3, 7, 99, 100, 101, 1000, 12345}) {
    testing::RecordingHost host;
    ScanProgress progress(host, length);
    std::vector<int> expected;
    for (std::int64_t p = 1; p < length; ++p) {
      if (p % 3 == 0 || p == length - 1) progress.Reach(p);  // jumps, as a scan between markers
      const int value = static_cast<int>(p * 100 / length);
      if (expected.empty() || expected.back() != value) expected.push_back(value);
    }
    EXPECT_EQ(host.progress, expected) << length;
  }
}

// Steps from L on are no steps of a scan: they set nothing, and with L below 2 nothing is set.
TEST(ScanProgress, NothingPastTheLastStep) {
  const struct {
    std::int64_t length;
    std::int64_t reached;
    std::vector<int> values;
  } cases[] = {
      {0, 1, {}}, {0, 5, {}}, {1, 1, {}}, {2, 2, {50}}, {5, 100, {20, 40, 60, 80}},
  };
  for (const auto& c : cases) {
    testing::RecordingHost host;
    ScanProgress progress(host, c.length);
    progress.Reach(c.reached);
    progress.Reach(c.reached + 1);
    EXPECT_EQ(host.progress, c.values) << c.length << " " << c.reached;
  }
}

TEST(ScanProgress, HugeLength) {
  testing::RecordingHost host;
  const std::int64_t length = std::int64_t{1} << 62;
  ScanProgress progress(host, length);
  progress.Reach(1);
  progress.Reach(length - 1);
  ASSERT_EQ(host.progress.size(), 100u);
  EXPECT_EQ(host.progress.front(), 0);
  EXPECT_EQ(host.progress.back(), 99);
}

}  // namespace
}  // namespace zerft
