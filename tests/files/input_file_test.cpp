// The file layer on its own: what the table of file cases does not reach through the front ends.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "input_file.h"
#include "line_breaks.h"
#include "output_file.h"
#include "system_files.h"
#include "utf16_text.h"

namespace zerft {
namespace {

namespace fs = std::filesystem;

class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() /
              ("zerft-files-" + std::to_string(getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  std::string Write(const std::string& name, const std::string& bytes) {
    std::ofstream(folder_ / name, std::ios::binary) << bytes;
    return (folder_ / name).string();
  }
  std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  fs::path folder_;
};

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

// An output that is not committed, as when a run ends with an error, leaves the old file as it
// was and nothing beside it; one that is, written in pieces, holds them all.
TEST_F(FilesTest, OnlyACommittedOutputReplacesTheFile) {
  const std::string path = Write("out.txt", "old");
  {
    OutputFile output(path);
    output.Write("new ");
  }
  EXPECT_EQ(Read(path), "old");
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_), {}), 1);

  OutputFile output(path);
  output.Write("new ");
  output.Write("");
  output.Write("text");
  EXPECT_EQ(Read(path), "old");
  output.Commit();
  EXPECT_EQ(Read(path), "new text");
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_), {}), 1);
}

// The steps of a save in place, on the system's file: reserving room grows the file and keeps its
// bytes, a write lands where it is told, and a resize cuts the file to its new length.
TEST_F(FilesTest, ReserveGrowsAFileAndResizeCutsIt) {
  const std::string path = Write("in-place.txt", "old text");
  {
    const system_files::File file = system_files::OpenToWrite(path);
    ASSERT_TRUE(file.IsOpen());
    ASSERT_TRUE(system_files::Reserve(file, 100000, 8));
    EXPECT_EQ(system_files::StatusOf(file)->size, 100000u);
    ASSERT_TRUE(system_files::WriteAllAt(file, "new", 0));
    ASSERT_TRUE(system_files::WriteAllAt(file, "!", 99999));
    EXPECT_TRUE(system_files::Reserve(file, 50, 100000));  // no smaller than it is: nothing to do
    EXPECT_EQ(system_files::StatusOf(file)->size, 100000u);
  }
  std::string grown = Read(path);
  EXPECT_EQ(grown.substr(0, 8), "new text");
  EXPECT_EQ(grown.substr(8), std::string(99991, '\0') + "!");
  {
    const system_files::File file = system_files::OpenToWrite(path);
    ASSERT_TRUE(system_files::Resize(file, 5));
  }
  EXPECT_EQ(Read(path), "new t");
}

}  // namespace
}  // namespace zerft
