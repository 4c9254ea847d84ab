#include <gtest/gtest.h>

#include <string>

#include "files_test.h"
#include "system_files.h"

namespace zerft {
namespace {

using testing::FilesTest;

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
