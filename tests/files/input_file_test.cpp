#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "files_test.h"
#include "input_file.h"
#include "line_breaks.h"
#include "utf16_text.h"

namespace zerft {
namespace {

namespace fs = std::filesystem;
using testing::FilesTest;

// A mapped file is made CR LF in pieces of 32 MiB: a CR LF pair across a piece's edge is one
// break, and a lone CR at its end one as well.
TEST_F(FilesTest, LineBreaksAtThePieceEdgesOfAMappedFile) {
  constexpr std::size_t kPiece = 32u << 20;
  struct Case {
    const char* name;
    std::size_t at;  // where the break starts
    std::string breaks;
  } const cases[] = {
      {"CrLfAcrossTheEdge", kPiece - 1, "\r\n"},
      {"LoneCrBeforeTheEdge", kPiece - 1, "\r"},
  };
  for (const Case& c : cases) {
    std::string text(kPiece + 100, 'x');
    text.replace(c.at, c.breaks.size(), c.breaks);
    text[10] = '\n';  // a lone LF, so that the text has to be made CR LF
    const InputFile input(Write("big.map", text));
    EXPECT_TRUE(input.Bytes() == NormalizeLineBreaks(text)) << c.name;
  }
}

// A text with a UTF-16 byte order mark has its breaks made CR LF by code units, in pieces that
// start on whole units: a CR LF across a piece's edge is one break, a lone CR at its end one too.
TEST_F(FilesTest, Utf16LineBreaksByCodeUnitsAlsoAtThePieceEdges) {
  constexpr std::size_t kPiece = 32u << 20;
  for (const bool bigEndian : {false, true}) {
    const BreakUnits units =
        bigEndian ? BreakUnits::kUtf16BigEndian : BreakUnits::kUtf16LittleEndian;
    const auto utf16 = [&](std::u16string_view text) {
      return testing::Utf16Bytes(text, bigEndian);
    };
    EXPECT_EQ(InputFile(Write("lf.map", utf16(u"\uFEFF<map>\n</map>\n"))).Bytes(),
              utf16(u"\uFEFF<map>\r\n</map>\r\n"));
    EXPECT_EQ(InputFile(Write("crlf.map", utf16(u"\uFEFFa\r\nb"))).Bytes(), utf16(u"\uFEFFa\r\nb"));

    for (const std::u16string_view breaks : {u"\r\n", u"\r"}) {
      std::u16string text(kPiece / 2 + 50, u'x');
      text[0] = u'\uFEFF';
      text[5] = u'\n';  // a lone LF, so that the text has to be made CR LF
      text.replace(kPiece / 2 - 1, breaks.size(), breaks);
      const std::string bytes = utf16(text);
      const InputFile input(Write("big.map", bytes));
      EXPECT_TRUE(input.Bytes() == NormalizeLineBreaks(bytes, units)) << breaks.size();
      // One break, two bytes on for the LF that became CR LF.
      EXPECT_EQ(input.Bytes().substr(kPiece, 6), utf16(u"\r\nx")) << breaks.size();
    }
  }
}

// A limit ends the reading once the text is past it, also of an input without an end.
TEST_F(FilesTest, ReadingStopsPastTheLimit) {
#ifdef _WIN32
  GTEST_SKIP() << "Windows has no endless device";
#endif
  try {
    const InputFile input("/dev/zero", 1 << 20);
    FAIL() << "no limit";
  } catch (const FileError& error) {
    EXPECT_STREQ(error.what(), "Text exceeds memo capacity");
  }
}

// A file read, not mapped, is the reader's own: another program that cuts the file short
// afterwards takes nothing from it (a mapped file would end the reader with SIGBUS at the first
// byte past the new end). The text is the same either way, its line breaks made CR LF.
TEST_F(FilesTest, AFileReadStaysWholeWhenTheFileIsCutShort) {
  const std::string text = std::string(1 << 20, 'x') + "\r\nlast line";
  for (const std::string& file : {text, std::string("a\nb"), std::string()}) {
    const std::string path = Write("in.map", file);
    const InputFile input(path, kNoTextLimit, InputAccess::kRead);
    fs::resize_file(path, 0);
    EXPECT_TRUE(input.Bytes() == NormalizeLineBreaks(file)) << file.size() << " bytes";
  }
}

TEST_F(FilesTest, TakeTextLeavesTheInputEmpty) {
  for (const std::string& text : {std::string("a\r\nb"), std::string("a\nb")}) {
    InputFile input(Write("in.map", text));
    EXPECT_EQ(input.TakeText(), "a\r\nb");
    EXPECT_EQ(input.Bytes(), "");
  }
}

}  // namespace
}  // namespace zerft
