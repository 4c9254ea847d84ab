#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>

#include "conversion.h"
#include "errors.h"
#include "lead_trim.h"
#include "line_breaks.h"
#include "line_format.h"
#include "output_text.h"
#include "recording_host.h"
#include "scan.h"
#include "utf16_text.h"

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

constexpr std::array<std::string_view, 4> kJoinedPieces = {"<", "%", "d> ", "%s"};

TEST(LineFormat, Directives) {
  EXPECT_EQ((FormatLine<"%s,%s">(std::string_view(""), std::string_view("x"))), ",x");
  // A format joined from pieces, a directive split across two of them.
  EXPECT_EQ((FormatLine<JoinedFormat<kJoinedPieces>()>(7, std::string_view("x"))), "<7> x");
  EXPECT_EQ(FormatLine<"object(%d)">(std::int64_t{-42}), "object(-42)");
  EXPECT_EQ((FormatLine<"%f %f">(0.0078125f, 0.0234375f)), "0.007812 0.023438");
  EXPECT_EQ(FormatLine<"100% %x">(), "100% %x");
  EXPECT_EQ(FormatLine<"%s">(std::string_view("a\0b", 3)), std::string("a\0b", 3));
}

// A text that may be read past its end is written as any text: short or long, near the end of
// what may be read or far from it, empty, with the bytes after it left out.
TEST(LineFormat, ReadableTextIsWrittenAsItIs) {
  const std::string input = "12345678901234567890,abc,";
  const char* const end = input.data() + input.size();
  for (std::size_t start = 0; start <= input.size(); ++start) {
    for (std::size_t length = 0; start + length <= input.size(); ++length) {
      const std::string_view text = std::string_view(input).substr(start, length);
      ASSERT_EQ((FormatLine<"<%s|%s>">(ReadableText{text, end}, ReadableText{text, end})),
                "<" + std::string(text) + "|" + std::string(text) + ">")
          << start << " " << length;
    }
  }
  EXPECT_EQ((FormatLine<"<%s>">(ReadableText{std::string_view(), end})), "<>");
  const std::string texts[] = {"", "  {", "CreateObject(", std::string(16, 'x'),
                               "CreateDynamicObject("};
  for (const std::string& text : texts) {
    EXPECT_EQ((FormatLine<"<%s>">(PaddedText(text).Text())), "<" + text + ">");
  }
}

TEST(DecimalCounter, WritesWhatPercentDWrites) {
  DecimalCounter counter;
  EXPECT_EQ(counter.Text().text, "0");
  for (int i = 1; i <= 1000001; ++i) {
    counter.Increment();
    ASSERT_EQ(counter.Text().text, std::to_string(i));
  }
  EXPECT_EQ(FormatLine<"object(%d)">(counter), "object(1000001)");
}

TEST(AppendFixed6, Table) {
  const struct {
    float value;
    const char* printed;
  } cases[] = {
      {0.0f, "0.000000"},
      {-0.0f, "-0.000000"},
      {0.9999996f, "1.000000"},
      {-1e-9f, "-0.000000"},
      {0.0078125f, "0.007812"},
      {0.0234375f, "0.023438"},
      {0x1p-149f, "0.000000"},
      {16777216.0f, "16777216.000000"},
      {0x1.fffffep127f, "340282346638528859811704183484516925440.000000"},
      {123.456f, "123.456001"},
      {-0.5f, "-0.500000"},
  };
  for (const auto& c : cases) {
    std::string out;
    AppendFixed6(out, c.value);
    EXPECT_EQ(out, c.printed);
  }
}

TEST(AppendFixed6, AgreesWithTheCLibrary) {
  // glibc prints the exact binary value, rounded by the current mode (to nearest, ties to even).
  std::mt19937 random(7);
  char expected[64];
  for (int i = 0; i < 200000; ++i) {
    std::uint32_t bits = random();
    if (i % 2) bits = (bits & 0x807FFFFFu) | ((100 + random() % 60) << 23);  // near 2^-27..2^32
    float value;
    std::memcpy(&value, &bits, sizeof value);
    if (std::isnan(value) || std::isinf(value)) continue;
    std::snprintf(expected, sizeof expected, "%f", static_cast<double>(value));
    std::string out;
    AppendFixed6(out, value);
    ASSERT_EQ(out, expected) << std::hexfloat << value;
  }
}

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

TEST(LineBreaks, Normalize) {
  const struct {
    std::string in, out;
  } cases[] = {
      {"", ""},
      {"a\r\nb", "a\r\nb"},
      {"a\nb\n", "a\r\nb\r\n"},
      {"a\rb\r", "a\r\nb\r\n"},
      {"\n\r", "\r\n\r\n"},
      {"\r\r", "\r\n\r\n"},
      {"\r\n\n", "\r\n\r\n"},
      {std::string("x\0y\r", 4), std::string("x\0y\r\n", 5)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(NormalizeLineBreaks(c.in), c.out) << c.in;
    EXPECT_EQ(HasOnlyCrLfBreaks(c.in), c.in == c.out) << c.in;
  }
}

// A lone CR or LF at any place of a long text, also at the edges of the 64-byte steps, and
// every cut of such a text.
TEST(LineBreaks, OnlyCrLfAtEveryPlace) {
  std::string text;
  while (text.size() < 200) text += "ab\r\n";
  EXPECT_TRUE(HasOnlyCrLfBreaks(text));
  for (std::size_t k = 0; k < text.size(); ++k) {
    for (const char ch : {'\r', '\n', 'x'}) {
      std::string changed = text;
      changed[k] = ch;
      ASSERT_EQ(HasOnlyCrLfBreaks(changed), NormalizeLineBreaks(changed) == changed) << k << ch;
    }
    const std::string cut = text.substr(0, k);
    ASSERT_EQ(HasOnlyCrLfBreaks(cut), NormalizeLineBreaks(cut) == cut) << k;
  }
}

TEST(LineBreaks, UnitsByTheByteOrderMark) {
  const struct {
    std::string text;
    BreakUnits units;
  } cases[] = {
      {"", BreakUnits::kBytes},
      {"\xFF", BreakUnits::kBytes},
      {"\xFF\xFE", BreakUnits::kUtf16LittleEndian},
      {std::string("\xFE\xFF\0<", 4), BreakUnits::kUtf16BigEndian},
      {"\xFE\xFE", BreakUnits::kBytes},
      {"\xEF\xBB\xBF<map>", BreakUnits::kBytes},       // UTF-8's mark: bytes
      {std::string("<\0m\0", 4), BreakUnits::kBytes},  // UTF-16 without a mark: bytes, as ever
  };
  for (const auto& c : cases) EXPECT_EQ(BreakUnitsOf(c.text), c.units) << c.text;
}

TEST(LineBreaks, Utf16BreaksAreCodeUnits) {
  const struct {
    std::u16string in, out;
  } cases[] = {
      {u"", u""},
      {u"a\r\nb", u"a\r\nb"},
      {u"a\nb\n", u"a\r\nb\r\n"},
      {u"a\rb\r", u"a\r\nb\r\n"},
      {u"\n\r", u"\r\n\r\n"},
      {u"\r\r", u"\r\n\r\n"},
      {u"\r\n\n", u"\r\n\r\n"},
      {u"стена\nдом", u"стена\r\nдом"},
      // Units whose bytes, read one by one, are CR LF, LF CR or CR and LF among zero bytes.
      {u"\u0A0D\u0D0A\u0D00\u0A00\r\u0A00", u"\u0A0D\u0D0A\u0D00\u0A00\r\n\u0A00"},
  };
  for (const bool bigEndian : {false, true}) {
    const BreakUnits units =
        bigEndian ? BreakUnits::kUtf16BigEndian : BreakUnits::kUtf16LittleEndian;
    for (const auto& c : cases) {
      const std::string in = testing::Utf16Bytes(u"\uFEFF" + c.in, bigEndian);
      const std::string out = testing::Utf16Bytes(u"\uFEFF" + c.out, bigEndian);
      ASSERT_EQ(BreakUnitsOf(in), units);
      EXPECT_EQ(NormalizeLineBreaks(in, units), out) << bigEndian << " " << c.out.size();
      EXPECT_EQ(HasOnlyCrLfBreaks(in, units), c.in == c.out) << bigEndian << " " << c.out.size();
    }
    // An odd last byte is no unit: it stays, also when it is an LF byte.
    const std::string odd = testing::Utf16Bytes(u"\uFEFFa\n", bigEndian) + "\n";
    EXPECT_EQ(NormalizeLineBreaks(odd, units),
              testing::Utf16Bytes(u"\uFEFFa\r\n", bigEndian) + "\n");
    EXPECT_FALSE(HasOnlyCrLfBreaks(odd, units));
    EXPECT_TRUE(HasOnlyCrLfBreaks(testing::Utf16Bytes(u"\uFEFFa", bigEndian) + "\n", units));
  }
}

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
