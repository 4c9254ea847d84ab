// Loading a file into a box and saving a box's text, by the load and save rules.

#include "box_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <new>
#include <string>

#include "app_error.h"
#include "file_error.h"

namespace zerft::app {
namespace {

namespace fs = std::filesystem;

class BoxFiles : public ::testing::Test {
 protected:
  BoxFiles() {
    folder_ = fs::temp_directory_path() /
              ("zerft_box_files_" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  ~BoxFiles() override { fs::remove_all(folder_); }

  std::string Path(const std::string& name) const { return (folder_ / name).string(); }
  void Write(const std::string& name, const std::string& bytes) const {
    std::ofstream(Path(name), std::ios::binary) << bytes;
  }
  std::string Read(const std::string& name) const {
    std::ifstream in(Path(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

 private:
  fs::path folder_;
};

// A box that records what it was given, and may hold too little.
class FakeBox : public BoxBytes {
 public:
  bool Holds(std::string_view bytes) const override { return text == bytes; }
  void Set(std::string_view bytes) override {
    ++sets;
    if (bytes.size() > room) throw std::bad_alloc();
    text = bytes;
  }
  std::string text;
  int sets = 0;
  std::size_t room = 100;
};

TEST_F(BoxFiles, ReadGivesCrLfBreaksWithinTheCapacity) {
  Write("in.map", std::string("a\nb\r\rc\0d", 8));
  EXPECT_EQ(ReadForBox(Path("in.map"), 100), std::string("a\r\nb\r\n\r\nc\0d", 11));
  // The capacity counts the text once its breaks are CR LF.
  Write("five.map", "abc\r\n");
  EXPECT_EQ(ReadForBox(Path("five.map"), 5), "abc\r\n");
  Write("grows.map", "abcd\n");
  try {
    ReadForBox(Path("grows.map"), 5);
    ADD_FAILURE() << "read past the capacity";
  } catch (const FileError& error) {
    EXPECT_STREQ(error.what(), "Text exceeds memo capacity");
  }
  EXPECT_THROW(ReadForBox(Path("missing.map"), 100), FileError);
}

TEST_F(BoxFiles, BoxThatHoldsTheTextIsLeftAloneAndOneTooSmallSaysSo) {
  FakeBox box;
  ShowInBox(box, "text");
  ShowInBox(box, "text");
  EXPECT_EQ(box.text, "text");
  EXPECT_EQ(box.sets, 1);

  box.room = 3;
  try {
    ShowInBox(box, "longer");
    ADD_FAILURE() << "the box took more than it holds";
  } catch (const AppError& error) {
    EXPECT_STREQ(error.what(), "Text exceeds memo capacity");
  }
  EXPECT_EQ(box.text, "text");
}

TEST_F(BoxFiles, SaveWritesTheBytesWhole) {
  Write("out.txt", "an older and longer text");
  const std::string bytes("new\r\n\0\xD0\xE0", 8);
  SaveBoxText(Path("out.txt"), bytes);
  EXPECT_EQ(Read("out.txt"), bytes);
}

TEST_F(BoxFiles, NameWithoutAnExtensionGetsTheDefaultOne) {
  fs::create_directories(Path("maps.d"));
  Write("existing", "x");
  const struct {
    std::string path, saved;
  } cases[] = {
      {Path("objects"), Path("objects") + ".map"},
      {Path("objects.pwn"), Path("objects.pwn")},
      {Path("maps.d/objects"), Path("maps.d/objects") + ".map"},
      {Path(".hidden"), Path(".hidden")},
      {Path("existing"), Path("existing")},  // a file that is there keeps its name
  };
  for (const auto& c : cases) EXPECT_EQ(PathWithDefaultExtension(c.path, "map"), c.saved);
}

}  // namespace
}  // namespace zerft::app
