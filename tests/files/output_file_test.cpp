#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <string>

#include "files_test.h"
#include "output_file.h"

namespace zerft {
namespace {

namespace fs = std::filesystem;
using testing::FilesTest;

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

}  // namespace
}  // namespace zerft
