// zerft-convert as other programs drive it: arguments, files, exit status and messages.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "file_cases.h"
#include "run_program.h"
#include "utf16_text.h"

namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

struct Result {
  int status = -1;
  std::string out;
  std::string err;
};

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// The path as the command line and the messages spell it: UTF-8, on Windows too.
std::string Utf8(const fs::path& path) {
  const std::u8string text = path.u8string();
  return {text.begin(), text.end()};
}

class Cli : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(name.begin(), name.end(), '/', '-');  // a row of a table
    folder_ = fs::temp_directory_path() / ("zerft-cli-" + std::to_string(getpid()) + "-" + name);
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override {
    fs::permissions(folder_, fs::perms::owner_all, fs::perm_options::add);
#ifdef _WIN32
    // Windows removes no read-only file.
    for (const auto& item : fs::recursive_directory_iterator(folder_)) {
      fs::permissions(item.path(), fs::perms::owner_write, fs::perm_options::add);
    }
#endif
    fs::remove_all(folder_);
  }

  // Runs zerft-convert with `args`, `input` on its standard input, as the user of the file case
  // `as` with its file size limit (none: as root, without a limit).
  Result Run(const std::vector<std::string>& args, const std::string& input = "",
             [[maybe_unused]] const zerft::file_cases::FileCase* as = nullptr) {
    const fs::path in = folder_ / ".stdin";
    const fs::path out = folder_ / ".stdout";
    const fs::path err = folder_ / ".stderr";
    WriteFile(in, input);
    std::vector<std::string> command = ConvertCommand();
    std::function<bool()> inChild;
#ifndef _WIN32
    if (as && zerft::file_cases::NeedsItsOwnProcess(*as)) {
      // Another user may not reach the build (a clone in a private folder, say): the program
      // runs from a copy in this test's folder.
      if (as->user == zerft::file_cases::User::kNobody) command = ConvertCommand(ReachableCopy());
      inChild = [as] { return zerft::file_cases::BecomeUserOf(*as); };
    }
#endif
    command.insert(command.end(), args.begin(), args.end());
    const int status = zerft::run_program::RunProgram(command, {in, out, err}, inChild);
    return {status, ReadFile(out), ReadFile(err)};
  }

  // The command that starts zerft-convert: the program, after the emulator of a cross build whose
  // programs this system cannot start by itself.
  static std::vector<std::string> ConvertCommand(const fs::path& program = ZERFT_CONVERT) {
    std::vector<std::string> command;
#ifdef ZERFT_CONVERT_EMULATOR
    std::istringstream words(ZERFT_CONVERT_EMULATOR);
    for (std::string word; words >> word;) command.push_back(word);
#endif
    command.push_back(program.string());
    return command;
  }

  // A copy of zerft-convert in this test's folder, which every user may start.
  fs::path ReachableCopy() const {
    fs::path copy = folder_ / "zerft-convert";
    if (!fs::exists(copy)) {
      fs::copy_file(ZERFT_CONVERT, copy);
      fs::permissions(copy, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                fs::perms::others_read | fs::perms::others_exec);
    }
    return copy;
  }

  fs::path folder_;
};

// Works in `folder` for its lifetime, so that a file name that starts with "-" can be given as it
// is, without a folder in front.
class InFolder {
 public:
  explicit InFolder(const fs::path& folder) : previous_(fs::current_path()) {
    fs::current_path(folder);
  }
  ~InFolder() { fs::current_path(previous_); }

 private:
  fs::path previous_;
};

const std::string kMap =
    "  <object name=\"object(1)\">\r\n    <position>249.5 -16.25 13.3</position>\r\n"
    "    <rotation>0.5 0 1.570796</rotation>\r\n    <model>971</model>\r\n  </object>\r\n";
const std::string kRow = "971,249.5,-16.25,13.3,90.000328,0.000000,28.648001";

TEST_F(Cli, ConvertsStandardInputToStandardOutput) {
  const struct {
    std::vector<std::string> args;
    std::string out;
  } cases[] = {
      {{"mta2samp"}, "CreateObject(" + kRow + ");//object(1)\r\n"},
      {{"mta2samp", "--no-comments"}, "CreateObject(" + kRow + ");\r\n"},
      {{"mta2samp", "--format", "xobjects", "-"},
       "new Objects[][object_info] = {\r\n  {" + kRow + "}\r\n};\r\n"},
      {{"mta2samp", "--format=xobjects", "-", "-"},
       "new Objects[][object_info] = {\r\n  {" + kRow + "}\r\n};\r\n"},
  };
  for (const auto& c : cases) {
    const Result result = Run(c.args, kMap);
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, c.out);
    EXPECT_EQ(result.err, "");
  }
}

TEST_F(Cli, XObjectsWithoutObjectsAndEmptyInput) {
  EXPECT_EQ(Run({"mta2samp", "--format", "xobjects"}, "").out,
            "new Objects[][object_info] = {\r\n};\r\n");
  // Nothing converted is said, and the map is still written whole.
  const Result map = Run({"samp2mta"}, "");
  EXPECT_EQ(map.status, 1);
  EXPECT_EQ(map.err, "no SAMP objects found; the text is empty.\n");
  EXPECT_EQ(map.out.substr(map.out.size() - 8), "</map>\r\n");
}

TEST_F(Cli, LoneLineBreaksBecomeCrLfAndOtherBytesStay) {
  // The zero byte and the high bytes reach the output; LF-only lines read as CR LF.
  const std::string script = "CreateObject(1,\xC0\0b,2,3,0,0,90);\n"s;
  const Result result = Run({"samp2mta"}, script);
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_NE(result.out.find("    <position>\xC0\0b 2 3</position>\r\n"s), std::string::npos);
  EXPECT_NE(result.out.find("<rotation>1.570790 0.000000 0.000000</rotation>"), std::string::npos);
}

// Standard input and output carry their bytes as they are: a Ctrl-Z (0x1A) ends no input, and
// the only line breaks that change are those of the input's line break rule; no LF written
// becomes CR LF again.
TEST_F(Cli, StandardStreamsCarryEveryByte) {
  // An object named "a^Zb", with LF line breaks, twice.
  std::string object = kMap;
  object.erase(std::remove(object.begin(), object.end(), '\r'), object.end());
  object.replace(object.find("object(1)"), 9,
                 "a\x1A"
                 "b");
  const std::string ctrlZMap = object + object;
  const std::string line = "CreateObject(" + kRow +
                           ");//a\x1A"
                           "b\r\n";
  const struct {
    std::vector<std::string> args;
    std::string input, out;
  } cases[] = {
      {{"mta2samp"}, ctrlZMap, line + line},
      {{"mta2samp", "--format", "xobjects", "--no-comments"},
       ctrlZMap,
       "new Objects[][object_info] = {\r\n  {" + kRow + "},\r\n  {" + kRow + "}\r\n};\r\n"},
  };
  for (const auto& c : cases) {
    const Result result = Run(c.args, c.input);
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, c.out);
  }
  const Result map =
      Run({"samp2mta"}, "CreateObject(1,\x1A,2,3,0,0,90);\x1A\nCreateObject(4,5,6,7,0,0,0);\r");
  ASSERT_EQ(map.status, 0) << map.err;
  EXPECT_NE(map.out.find("    <position>\x1A 2 3</position>\r\n"), std::string::npos);
  EXPECT_NE(map.out.find("    <position>5 6 7</position>\r\n"), std::string::npos);
  EXPECT_EQ(std::count(map.out.begin(), map.out.end(), '\n'),
            std::count(map.out.begin(), map.out.end(), '\r'));
  EXPECT_EQ(map.out.find("\r\r"), std::string::npos);
}

// Paths are UTF-8 on the command line and in the messages, in any script: Cyrillic folders and
// files are read, written and named as they are, blanks included.
TEST_F(Cli, CyrillicFolderAndFileNames) {
  const fs::path folder = folder_ / fs::path(u8"Карты трасс");
  fs::create_directory(folder);
  const fs::path map = folder / fs::path(u8"трасса.map");
  const fs::path script = folder / fs::path(u8"объекты.pwn");
  const fs::path again = folder / fs::path(u8"снова.map");
  WriteFile(map, kMap);
  const Result result = Run({"mta2samp", Utf8(map), Utf8(script)});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(ReadFile(script), "CreateObject(" + kRow + ");//object(1)\r\n");
  const Result back = Run({"samp2mta", Utf8(script), Utf8(again)});
  EXPECT_EQ(back.status, 0) << back.err;
  EXPECT_EQ(ReadFile(again), Run({"samp2mta"}, ReadFile(script)).out);
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), {}), 3);  // no temporary file left

  const fs::path missing = folder / fs::path(u8"нет.map");
  const fs::path noFolder = folder_ / fs::path(u8"Нет папки") / fs::path(u8"файл.pwn");
  const struct {
    std::vector<std::string> args;
    std::string message;
  } errors[] = {
      {{"samp2mta", Utf8(missing)}, "Cannot open file " + Utf8(missing) + ".\n"},
      {{"mta2samp", Utf8(map), Utf8(noFolder)}, "Cannot create file " + Utf8(noFolder) + ".\n"},
  };
  for (const auto& c : errors) {
    const Result error = Run(c.args);
    EXPECT_EQ(error.status, 2);
    EXPECT_EQ(error.err, c.message);
  }
}

TEST_F(Cli, FileToFileKeepsPermissionsOfTheReplacedFile) {
#ifdef _WIN32
  GTEST_SKIP() << "Windows files have no permission bits; ReplacedFileKeepsItsAttributes";
#endif
  WriteFile(folder_ / "in.map", kMap);
  WriteFile(folder_ / "out.pwn", "old");
  fs::permissions(folder_ / "out.pwn", fs::perms(0640));
  const Result result =
      Run({"mta2samp", (folder_ / "in.map").string(), (folder_ / "out.pwn").string()});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(ReadFile(folder_ / "out.pwn"), "CreateObject(" + kRow + ");//object(1)\r\n");
  EXPECT_EQ(fs::status(folder_ / "out.pwn").permissions(), fs::perms(0640));
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_), {}), 5);  // no temporary file left
}

TEST_F(Cli, ConversionErrorsWriteTheLinesBeforeAndExitOne) {
  const struct {
    std::vector<std::string> args;
    std::string input, message, lastLine;
  } cases[] = {
      {{"mta2samp"},
       kMap + "  <object name=\"b\">\r\n",
       "Range check error.\n",
       "CreateObject(" + kRow + ");//object(1)"},
      {{"samp2mta"},
       "CreateObject(1,2,3,4,0,0,0);\r\nCreateObj",
       "Range check error.\n",
       "  </object>\r\n"},
      {{"samp2mta", "--format", "xobjects"},
       "{1,2,3,4,0,0,0}{5,6,7,8,2e40,0,0}",
       "Floating point overflow.\n",
       "  </object>\r\n"},
      {{"mta2samp", "--format", "xobjects"},
       kMap + "  <object name=\"b\">\r\n    <position>1 2 3</position>\r\n"
              "    <rotation>6e36 0 0</rotation>\r\n    <model>1</model>\r\n",
       "Floating point overflow.\n",
       "  {" + kRow + "},//object(1)"},
  };
  for (const auto& c : cases) {
    const Result result = Run(c.args, c.input);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, c.message);
    ASSERT_GE(result.out.size(), c.lastLine.size() + 2);
    EXPECT_EQ(result.out.substr(result.out.size() - c.lastLine.size() - 2), c.lastLine + "\r\n")
        << c.message;
  }
}

TEST_F(Cli, UsageErrorsExitTwo) {
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"convert"},
      {"mta2samp", "--format"},
      {"mta2samp", "--format", "pawn"},
      {"samp2mta", "--no-comments"},
      {"mta2samp", "--colour"},
      {"mta2samp", "a", "b", "c"},
  };
  for (const auto& args : cases) {
    const Result result = Run(args);
    EXPECT_EQ(result.status, 2);
    EXPECT_NE(result.err.find("usage: zerft-convert mta2samp"), std::string::npos);
    EXPECT_EQ(result.out, "");
  }
}

TEST_F(Cli, UsageErrorsNameTheProblem) {
  const struct {
    std::vector<std::string> args;
    std::string problem;
  } cases[] = {
      {{}, "no command given"},
      {{"convert"}, "unknown command 'convert'"},
      {{"--quiet", "mta2samp"}, "unknown command '--quiet'"},
      {{"--", "mta2samp"}, "unknown command '--'"},
      {{"mta2samp", "--format"}, "--format needs createobject, xobjects or dynamic"},
      {{"mta2samp", "--format", "pawn"}, "unknown format 'pawn'"},
      {{"mta2samp", "--format="}, "unknown format ''"},
      {{"mta2samp", "--format", "XObjects"}, "unknown format 'XObjects'"},
      // A value is taken as it stands, also when it looks like an option.
      {{"mta2samp", "--format", "--help"}, "unknown format '--help'"},
      {{"samp2mta", "--no-comments"}, "--no-comments does not apply to samp2mta"},
      {{"mta2samp", "--colour"}, "unknown option '--colour'"},
      {{"mta2samp", "--colour=red"}, "unknown option '--colour'"},
      // Whole names only: a beginning of one is no option.
      {{"mta2samp", "--form", "xobjects"}, "unknown option '--form'"},
      {{"mta2samp", "--form=xobjects"}, "unknown option '--form'"},
      {{"mta2samp", "--no"}, "unknown option '--no'"},
      {{"mta2samp", "--quiet=yes"}, "--quiet takes no value"},
      {{"mta2samp", "-x"}, "unknown option '-x'"},
      {{"mta2samp", "a", "b", "c"}, "too many files"},
      {{"mta2samp", "a", "--", "b", "c"}, "too many files"},
  };
  for (const auto& c : cases) {
    const Result result = Run(c.args);
    EXPECT_EQ(result.status, 2) << c.problem;
    EXPECT_EQ(
        result.err.rfind("zerft-convert: " + c.problem + "\nusage: zerft-convert mta2samp", 0), 0u)
        << result.err;
    EXPECT_EQ(result.out, "");
  }
}

// The options of editor maps and of the map form, with the problems they are given.
TEST_F(Cli, MapFormAndEditorOptionUsageErrorsNameTheProblem) {
  const struct {
    std::vector<std::string> args;
    std::string input, problem;
  } cases[] = {
      {{"mta2samp", "--map", "xml"}, "", "unknown map form 'xml'"},
      {{"mta2samp", "--map"}, "", "--map needs auto, race or editor"},
      {{"samp2mta", "--map", "auto"}, "", "--map auto does not apply to samp2mta"},
      {{"samp2mta", "--map", "editor", "--format", "createobject"},
       "",
       "--format does not apply to samp2mta --map editor, which reads every form"},
      {{"samp2mta", "--format", "xobjects", "--map=editor"},
       "",
       "--format does not apply to samp2mta --map editor, which reads every form"},
      {{"samp2mta", "--format", "dynamic"},
       "",
       "A race 1.0 map is made of CreateObject or xObjects text, CreateDynamicObject calls "
       "become an MTA:SA map"},
      {{"samp2mta", "--world", "1"}, "", "--world does not apply to samp2mta"},
      {{"samp2mta", "--map", "editor", "--no-comments"},
       "",
       "--no-comments does not apply to samp2mta"},
      {{"mta2samp", "--world"}, "", "--world needs a whole number of -1 or more"},
      {{"mta2samp", "--world", "x"}, "", "--world needs a whole number of -1 or more, not 'x'"},
      {{"mta2samp", "--world", "-2"}, "", "--world needs a whole number of -1 or more, not '-2'"},
      {{"mta2samp", "--interior=1.5"},
       "",
       "--interior needs a whole number of -1 or more, not '1.5'"},
      {{"mta2samp", "--interior", "+1"},
       "",
       "--interior needs a whole number of -1 or more, not '+1'"},
      {{"mta2samp", "--interior", "99999999999"},
       "",
       "--interior needs a whole number of -1 or more, not '99999999999'"},
      {{"mta2samp", "--interior", " 1"},
       "",
       "--interior needs a whole number of -1 or more, not ' 1'"},
      {{"mta2samp", "--stream-distance", "300"}, "", "--stream-distance needs --format dynamic"},
      {{"mta2samp", "--format", "xobjects", "--draw-distance", "300"},
       "",
       "--draw-distance needs --format dynamic"},
      {{"mta2samp", "--format", "dynamic", "--stream-distance="},
       "",
       "--stream-distance needs a number, not ''"},
      {{"mta2samp", "--format", "dynamic", "--draw-distance", "far"},
       "",
       "draw distance \"far\" is not a number"},
      // A race map, named or found, takes none of the options of editor maps.
      {{"mta2samp", "--map", "race", "--interior", "0"},
       "",
       "--interior does not apply to a race map"},
      {{"mta2samp", "--world", "0", "--interior", "0"},
       kMap,
       "--world does not apply to a race map"},
      {{"mta2samp", "--format", "dynamic", "--draw-distance", "9"},
       kMap,
       "--draw-distance does not apply to a race map"},
  };
  for (const auto& c : cases) {
    const Result result = Run(c.args, c.input);
    EXPECT_EQ(result.status, 2) << c.problem;
    EXPECT_EQ(
        result.err.rfind("zerft-convert: " + c.problem + "\nusage: zerft-convert mta2samp", 0), 0u)
        << result.err;
    EXPECT_EQ(result.out, "");
  }
}

const std::string kEditorMap =
    "<map edf:definitions=\"editor_main\">\r\n"
    "    <object id=\"\xD1\x81\xD1\x82\xD0\xB5\xD0\xBD\xD0\xB0\" model=\"1337\" posX=\"1\" "
    "posY=\"2.5\" posZ=\"3\" rotZ=\"90\" interior=\"4\" dimension=\"2\" scale=\"2\"/>\r\n"
    "    <removeWorldObject id=\"r\" radius=\"5\" model=\"700\" lodModel=\"0\" posX=\"1\" "
    "posY=\"2\" posZ=\"3\"/>\r\n"
    "    <marker id=\"m\" posX=\"1\" posY=\"2\" posZ=\"3\"/>\r\n"
    "</map>\r\n";
const std::string kEditorTail =
    "\r\n// Removed buildings: these calls belong in OnPlayerConnect(playerid)\r\n"
    "RemoveBuildingForPlayer(playerid, 700, 1.0, 2.0, 3.0, 5.0); // r\r\n"
    "\r\n// not converted: 1 marker\r\n";
const std::string kWall = "\xD1\x81\xD1\x82\xD0\xB5\xD0\xBD\xD0\xB0";  // "стена"

// Which conversion runs: the map form by --map or by the text, and each option of editor maps.
// A race map run that finds no object says so, names what the text looks like and the command or
// option that reads it, and exits 1; the output is what the run gives without objects.
TEST_F(Cli, NothingFoundSaysWhatTheTextLooksLike) {
  const std::string script = "CreateObject(1337, 1.0, 2.5, 3.0, 0.0, 0.0, 90.0);\r\n";
  const std::string rows =
      "new Objects[][object_info] = {\r\n  {1337, 1.0, 2.5, 3.0, 0, 0, 90}\r\n};\r\n";
  const std::string editorMap =
      "<map edf:definitions=\"editor_main\">\r\n    <object id=\"wall\" model=\"1337\" posX=\"1\" "
      "posY=\"2\" posZ=\"3\"></object>\r\n</map>\r\n";
  const std::string raceMap = "<map mod=\"race\" version=\"1.0\">\r\n" + kMap + "</map>\r\n";
  struct Case {
    std::vector<std::string> args;
    std::string input, err;
  };
  const Case cases[] = {
      {{"mta2samp", "--map", "race"},
       editorMap,
       "no race map objects found; this looks like an MTA:SA editor map: use --map editor.\n"},
      {{"mta2samp"},
       script,
       "no race map objects found; this looks like a SAMP script: use samp2mta.\n"},
      {{"mta2samp", "--format", "xobjects"},
       rows,
       "no race map objects found; this looks like a SAMP script: use samp2mta.\n"},
      {{"mta2samp"}, " \t\r\n", "no race map objects found; the text is empty.\n"},
      // A map of markers alone is no editor map by its elements, and has no race map objects.
      {{"mta2samp"},
       "<map>\r\n<marker id=\"m\" posX=\"1\"/>\r\n</map>\r\n",
       "no race map objects found.\n"},
      {{"samp2mta"},
       rows,
       "no SAMP objects found; this looks like xObjects rows: use --format xobjects.\n"},
      {{"samp2mta", "--format", "xobjects"},
       script,
       "no SAMP objects found; this looks like CreateObject calls: use --format createobject.\n"},
      {{"samp2mta"}, raceMap, "no SAMP objects found; this looks like a map: use mta2samp.\n"},
      {{"samp2mta"}, editorMap, "no SAMP objects found; this looks like a map: use mta2samp.\n"},
      {{"samp2samp"}, editorMap, "no SAMP objects found; this looks like a map: use mta2samp.\n"},
      {{"samp2samp", "--format", "dynamic"},
       raceMap,
       "no SAMP objects found; this looks like a map: use mta2samp.\n"},
      {{"samp2mta"},
       "CreateDynamicObject(1337, 1.0, 2.5, 3.0, 0.0, 0.0, 90.0);\r\n",
       "no SAMP objects found; this looks like streamer objects, vehicles, removed buildings, "
       "pickups, actors or player classes: "
       "use --map editor.\n"},
      {{"samp2mta"},
       "AddPlayerClass(280, 1.0, 2.0, 3.0, 90.0, 0, 0, 0, 0, 0, 0);\r\n",
       "no SAMP objects found; this looks like streamer objects, vehicles, removed buildings, "
       "pickups, actors or player classes: use --map editor.\n"},
      {{"mta2samp", "--map", "editor"},
       "CreateObject(1337, 1.0, 2.5, 3.0, 0.0, 0.0, 90.0);\r\n",
       "no editor map elements found; this looks like a SAMP script: use samp2mta.\n"},
      {{"mta2samp", "--map", "editor"},
       "\r\n",
       "no editor map elements found; the text is empty.\n"},
      {{"mta2samp", "--map", "editor"},
       raceMap,
       "line 2: object: no model.\nno editor map elements found; this looks like a race 1.0 map: "
       "use "
       "--map race.\n"},
      {{"samp2mta", "--map", "editor"},
       editorMap,
       "no SAMP calls found; this looks like a map: use mta2samp.\n"},
      {{"samp2mta"},
       "AddStaticVehicle(411, 1.0, 2.0, 3.0, 90.0, 1, 1);\r\n",
       "no SAMP objects found; this looks like streamer objects, vehicles, removed buildings, "
       "pickups, actors or player classes: "
       "use --map editor.\n"},
  };
  for (const Case& c : cases) {
    const Result result = Run(c.args, c.input);
    EXPECT_EQ(result.status, 1) << c.input;
    EXPECT_EQ(result.err, c.err) << c.input;
    std::vector<std::string> args = c.args;
    args.insert(args.begin() + 1, "--quiet");
    EXPECT_EQ(result.out, Run(args, "").out) << c.input;
  }
  // Elements left out are something found: they are named, and nothing more is said.
  const Result leftOut = Run({"mta2samp"}, "<object name=\"o1\"><model>5</model></object>\r\n");
  EXPECT_EQ(leftOut.status, 1);
  EXPECT_EQ(leftOut.err, "object \"o1\" (line 1): no position.\n");
}

TEST_F(Cli, ConvertsTheMapFormThatIsNamedOrFound) {
  const std::string objects = "1337, 1.0, 2.5, 3.0, 0.0, 0.0, 90.0";
  const struct {
    std::vector<std::string> args;
    std::string input, out;
  } cases[] = {
      {{"mta2samp"},
       kEditorMap,
       "CreateObject(" + objects + "); // " + kWall + " interior=4 dimension=2 scale=2\r\n" +
           kEditorTail},
      {{"mta2samp", "--map", "editor", "--no-comments", "--format", "xobjects"},
       kEditorMap,
       "new Objects[][object_info] = {\r\n  {" + objects +
           "}\r\n};\r\n\r\n// Removed buildings: these calls belong in "
           "OnPlayerConnect(playerid)\r\n"
           "RemoveBuildingForPlayer(playerid, 700, 1.0, 2.0, 3.0, 5.0);\r\n"
           "\r\n// not converted: 1 marker\r\n"},
      {{"mta2samp", "--format=dynamic"},
       kEditorMap,
       "CreateDynamicObject(" + objects + ", 2, 4); // " + kWall + " scale=2\r\n" + kEditorTail},
      {{"mta2samp", "--format", "dynamic", "--world", "-1", "--interior=0", "--stream-distance",
        "300", "--draw-distance", "1e2"},
       kEditorMap,
       "CreateDynamicObject(" + objects + ", -1, 0, -1, 300.0, 100.0); // " + kWall +
           " scale=2\r\n" + kEditorTail},
      {{"mta2samp", "--format", "dynamic", "--draw-distance", "150"},
       kEditorMap,
       "CreateDynamicObject(" + objects + ", 2, 4, -1, STREAMER_OBJECT_SD, 150.0); // " + kWall +
           " scale=2\r\n" + kEditorTail},
      // The race map: today's rows, also under the streamer's name.
      {{"mta2samp", "--format", "dynamic"},
       kMap,
       "CreateDynamicObject(" + kRow + ");//object(1)\r\n"},
      {{"mta2samp", "--map", "race", "--format", "dynamic", "--no-comments"},
       kMap,
       "CreateDynamicObject(" + kRow + ");\r\n"},
      {{"mta2samp", "--map", "editor"},
       "<map>\r\n<marker id=\"m\" posX=\"1\"/>\r\n</map>\r\n",
       "// not converted: 1 marker\r\n"},
      {{"samp2mta", "--map", "editor"},
       "CreateDynamicObject(1337, 1.0, 2.5, 3.0, 0.0, 0.0, 90.0, 2, 4); // wall\r\n",
       "<map edf:definitions=\"editor_main\">\r\n    <object id=\"wall\" breakable=\"true\" "
       "interior=\"4\" collisions=\"true\" alpha=\"255\" doublesided=\"false\" model=\"1337\" "
       "scale=\"1\" dimension=\"2\" posX=\"1.0\" posY=\"2.5\" posZ=\"3.0\" rotX=\"0.0\" "
       "rotY=\"0.0\" rotZ=\"90.0\"></object>\r\n</map>\r\n"},
  };
  for (const auto& c : cases) {
    const Result result = Run(c.args, c.input);
    EXPECT_EQ(result.status, 0) << c.args.back() << ": " << result.err;
    EXPECT_EQ(result.out, c.out) << c.args.back();
    EXPECT_EQ(result.err, "");
  }
}

// A UTF-16 map with LF line breaks, from a file and from standard input, is the UTF-8 map.
TEST_F(Cli, Utf16EditorMapConvertsAsItsUtf8Text) {
  const std::u16string map =
      u"\uFEFF<map edf:definitions=\"editor_main\">\n"
      u"    <object id=\"стена\" model=\"1337\" posX=\"1\" posY=\"2.5\" posZ=\"3\" rotZ=\"90\" "
      u"interior=\"4\" dimension=\"2\" scale=\"2\"/>\n"
      u"</map>\n";
  const std::string out = "CreateObject(1337, 1.0, 2.5, 3.0, 0.0, 0.0, 90.0); // " + kWall +
                          " interior=4 dimension=2 scale=2\r\n";
  for (const bool bigEndian : {false, true}) {
    const std::string bytes = zerft::testing::Utf16Bytes(map, bigEndian);
    WriteFile(folder_ / "utf16.map", bytes);
    const Result fromFile = Run({"mta2samp", (folder_ / "utf16.map").string()});
    EXPECT_EQ(fromFile.status, 0) << fromFile.err;
    EXPECT_EQ(fromFile.out, out) << bigEndian;
    EXPECT_EQ(Run({"mta2samp"}, bytes).out, out) << bigEndian;
  }
}

// Elements left out are named on standard error, one a line, and the run exits 1 with the other
// lines written; past the problems kept, their count follows.
TEST_F(Cli, ProblemsAreListedAndTheOtherLinesWritten) {
  const std::string map =
      "<map>\r\n"
      "<object id=\"a\" model=\"1\" posX=\"1\" posY=\"2\"/>\r\n"
      "<object id=\"b\" model=\"2\" posX=\"1\" posY=\"2\" posZ=\"3\"/>\r\n"
      "<vehicle id=\"c\" model=\"x\" posX=\"1\" posY=\"2\" posZ=\"3\"/>\r\n"
      "</map>\r\n";
  WriteFile(folder_ / "out.pwn", "old");
  const Result result =
      Run({"mta2samp", "--no-comments", "-", (folder_ / "out.pwn").string()}, map);
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(
      result.err,
      "line 2: object \"a\": no posZ.\nline 4: vehicle \"c\": model \"x\" is not a number.\n");
  EXPECT_EQ(ReadFile(folder_ / "out.pwn"), "CreateObject(2, 1.0, 2.0, 3.0, 0.0, 0.0, 0.0);\r\n");

  const Result script =
      Run({"samp2mta", "--map", "editor"}, "CreateObject(1, x, 2, 3, 0, 0, 0);\r\n");
  EXPECT_EQ(script.status, 1);
  EXPECT_EQ(script.err, "line 1: CreateObject: x \"x\" is not a number.\n");
  EXPECT_EQ(script.out, "<map edf:definitions=\"editor_main\">\r\n</map>\r\n");
  // A value that holds a NUL byte is quoted whole, and so is the rest of its line.
  const Result nul = Run({"samp2mta", "--map", "editor"},
                         std::string("CreateObject(1, x\0y, 2, 3, 0, 0, 0);\r\n", 38));
  EXPECT_EQ(nul.err, std::string("line 1: CreateObject: x \"x\0y\" is not a number.\n", 47));

  std::string many = "<map>\r\n";
  for (int i = 0; i < 1001; ++i) many += "<object model=\"1\"/>\r\n";
  const Result past = Run({"mta2samp", "--map", "editor", "--time"}, many + "</map>\r\n");
  EXPECT_EQ(past.status, 1);
  EXPECT_EQ(std::count(past.err.begin(), past.err.end(), '\n'), 1002);
  EXPECT_EQ(past.err.rfind("line 2: object: no posX.\n", 0), 0u);
  EXPECT_NE(past.err.find("\nline 1001: object: no posX.\n"
                          "1001 problems in all, the first 1000 of them shown.\n"),
            std::string::npos);
  EXPECT_EQ(past.err.substr(past.err.size() - 4), " ms\n");  // the run ended normally
}

// Values that MTA reads as their defaults are warnings, after the problems on standard error:
// they leave the exit status as it is.
TEST_F(Cli, WarningsFollowTheProblemsAndLeaveTheExitStatus) {
  const std::string vehicle =
      "<vehicle id=\"c\" model=\"411\" posX=\"1\" posY=\"2\" posZ=\"3\" rotX=\"\" "
      "paintjob=\"false\" color=\"37 1 0 0\"/>\r\n";
  const Result warned = Run({"mta2samp", "--no-comments"}, "<map>\r\n" + vehicle + "</map>\r\n");
  EXPECT_EQ(warned.status, 0);
  EXPECT_EQ(warned.err,
            "warning: line 2: vehicle \"c\": rotX \"\" is not a number; 0 used.\n"
            "warning: line 2: vehicle \"c\": paintjob \"false\" is not a number; 3 used.\n");
  EXPECT_EQ(warned.out, "// Vehicles\r\nCreateVehicle(411, 1.0, 2.0, 3.0, 0.0, 37, 1, -1);\r\n");

  const Result both = Run({"mta2samp", "--no-comments"},
                          "<map>\r\n" + vehicle + "<object posX=\"1\"/>\r\n</map>\r\n");
  EXPECT_EQ(both.status, 1);
  EXPECT_EQ(both.err.rfind("line 3: object: no model.\nwarning: line 2: ", 0), 0u) << both.err;
}

// A map that is not well-formed XML: its line and the parser's message, exit 1, and nothing of
// the run in a file OUTPUT.
TEST_F(Cli, MapThatIsNoXmlLeavesTheOutputFileAsItWas) {
  const std::string map =
      "<map>\r\n<object id=\"a\" model=\"1\" posX=\"1\" posY=\"2\" posZ=\"3\"/>\r\n"
      "<object id=\"b\">\r\n</map>\r\n";
  WriteFile(folder_ / "out.pwn", "old");
  const Result result = Run({"mta2samp", "-", (folder_ / "out.pwn").string()}, map);
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err, "line 4: mismatched tag.\n");
  EXPECT_EQ(ReadFile(folder_ / "out.pwn"), "old");
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_), {}), 4);  // no temporary file left
}

// An editor map run that converts nothing says why and keeps OUTPUT, whatever the text given:
// a script, an empty text, a race 1.0 map, or (SAMP to map) a map.
TEST_F(Cli, EditorRunThatConvertsNothingLeavesTheOutputFileAsItWas) {
  const struct {
    std::vector<std::string> command;
    std::string input;
    std::string err;
  } cases[] = {
      {{"mta2samp", "--map", "editor"},
       "CreateObject(1337, 1.0, 2.0, 3.0, 0.0, 0.0, 0.0);\n",
       "no editor map elements found; this looks like a SAMP script: use samp2mta.\n"},
      {{"mta2samp", "--map", "editor"}, "", "no editor map elements found; the text is empty.\n"},
      {{"samp2mta", "--map", "editor"},
       "<map>\n\t<object id=\"a\" model=\"1\" posX=\"1\" posY=\"2\" posZ=\"3\"/>\n</map>\n",
       "no SAMP calls found; this looks like a map: use mta2samp.\n"},
  };
  for (const auto& c : cases) {
    WriteFile(folder_ / "out.txt", "old");
    std::vector<std::string> arguments = c.command;
    arguments.insert(arguments.end(), {"-", (folder_ / "out.txt").string()});
    const Result result = Run(arguments, c.input);
    EXPECT_EQ(result.status, 1) << c.input;
    EXPECT_EQ(result.err, c.err);
    EXPECT_EQ(ReadFile(folder_ / "out.txt"), "old") << c.input;
  }
}

TEST_F(Cli, EverythingAfterDoubleDashIsAFileName) {
  const InFolder here(folder_);
  WriteFile("--help", kMap);
  WriteFile("-h", kMap);
  const std::string commented = "CreateObject(" + kRow + ");//object(1)\r\n";
  const std::string plain = "CreateObject(" + kRow + ");\r\n";
  const struct {
    std::vector<std::string> args;
    std::string out;
    std::string file, fileText;  // the output file, when there is one, and what it holds
  } cases[] = {
      {{"mta2samp", "--", "--help"}, commented, "", ""},
      {{"mta2samp", "--", "-h"}, commented, "", ""},
      {{"mta2samp", "--no-comments", "--", "-h"}, plain, "", ""},
      {{"mta2samp", "--", "--help", "--version"}, "", "--version", commented},
      {{"mta2samp", "--", "-", "--"}, "", "--", commented},
      // Options may follow the file names, up to the "--".
      {{"mta2samp", "-", "--no-comments", "--", "-x"}, "", "-x", plain},
  };
  for (const auto& c : cases) {
    const Result result = Run(c.args, kMap);
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.out, c.out);
    if (!c.file.empty()) {
      EXPECT_EQ(ReadFile(c.file), c.fileText);
    }
  }
}

TEST_F(Cli, HelpAndVersionFromAnyPlaceBeforeDoubleDash) {
  const Result help = Run({"--help"});
  ASSERT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("\n  -h, --help "), std::string::npos);
  const Result version = Run({"--version"});
  ASSERT_EQ(version.status, 0);
  const struct {
    std::vector<std::string> args;
    const Result& shows;
  } cases[] = {
      {{"-h"}, help},
      {{"mta2samp", "-h"}, help},
      {{"samp2mta", "--help"}, help},
      {{"mta2samp", "in.map", "-h"}, help},
      // The help comes before the problems of the arguments after it.
      {{"mta2samp", "--quiet", "--help", "a", "b", "c", "--colour"}, help},
      {{"samp2mta", "--version"}, version},
      {{"mta2samp", "in.map", "out.pwn", "--version"}, version},
  };
  for (const auto& c : cases) {
    const Result result = Run(c.args);
    EXPECT_EQ(result.status, 0) << c.args.back();
    EXPECT_EQ(result.out, c.shows.out) << c.args.back();
    EXPECT_EQ(result.err, "");
  }
}

TEST_F(Cli, HelpVersionTimeAndProgress) {
  const Result help = Run({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.out.rfind("usage: zerft-convert mta2samp", 0), 0u);
  EXPECT_EQ(Run({"--version"}).out, "zerft-convert 1.0.0\n");

  const Result timed = Run({"mta2samp", "--time", "--quiet"}, kMap);
  EXPECT_EQ(timed.status, 0);
  EXPECT_TRUE(timed.err.size() > 4 && timed.err.substr(timed.err.size() - 4) == " ms\n")
      << timed.err;

  const Result progress = Run({"samp2mta", "--progress"}, std::string(1000, 'x'));
  EXPECT_NE(progress.err.find("100%"), std::string::npos);
  EXPECT_EQ(progress.err.back(), '\n');
  // Not a terminal: no bar.
  EXPECT_EQ(Run({"samp2mta"}, std::string(1000, 'x')).err, "no SAMP objects found.\n");
}

#ifdef _WIN32

// Opens `path` for this test process, another program to zerft-convert, with the `access` and
// `share` mode that CreateFileW takes; closed when it goes.
class HeldFile {
 public:
  HeldFile(const fs::path& path, DWORD access, DWORD share)
      : handle_(::CreateFileW(path.c_str(), access, share, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr)) {
    EXPECT_NE(handle_, INVALID_HANDLE_VALUE) << "cannot hold " << path;
  }
  ~HeldFile() {
    if (handle_ != INVALID_HANDLE_VALUE) ::CloseHandle(handle_);
  }
  HeldFile(const HeldFile&) = delete;
  HeldFile& operator=(const HeldFile&) = delete;

 private:
  HANDLE handle_;
};

// While another program holds a file, zerft-convert loads it only when the other lets others read
// it and does not write it, and never replaces it: Windows puts no file in the place of one that
// is open. It says so, and the file keeps its bytes, with nothing left beside it.
TEST_F(Cli, FilesHeldByAnotherProgram) {
  const fs::path map = folder_ / "in.map";
  const fs::path script = folder_ / "out.pwn";
  const std::string converted = "CreateObject(" + kRow + ");//object(1)\r\n";
  constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
  const struct {
    const char* name;
    bool holdsTheMap;  // else the script
    DWORD access, share;
    std::string message;  // "": the conversion goes through
  } cases[] = {
      {"MapUnshared", true, GENERIC_READ, 0, "Cannot open file %s."},
      {"MapBeingWritten", true, GENERIC_WRITE, kShareAll, "Cannot open file %s."},
      {"MapBeingRead", true, GENERIC_READ, FILE_SHARE_READ, ""},
      {"ScriptUnshared", false, GENERIC_READ, 0, "Cannot create file %s."},
      {"ScriptBeingRead", false, GENERIC_READ, FILE_SHARE_READ, "Cannot create file %s."},
      {"ScriptShared", false, GENERIC_READ, kShareAll, "Cannot create file %s."},
  };
  for (const auto& c : cases) {
    WriteFile(map, kMap);
    WriteFile(script, "old");
    const fs::path& held = c.holdsTheMap ? map : script;
    Result result;
    {
      const HeldFile holder(held, c.access, c.share);
      result = Run({"mta2samp", map.string(), script.string()});
    }
    std::string message = c.message;
    if (const std::size_t at = message.find("%s"); at != std::string::npos) {
      message.replace(at, 2, held.string());
    }
    EXPECT_EQ(result.err, message.empty() ? "" : message + "\n") << c.name;
    EXPECT_EQ(result.status, message.empty() ? 0 : 2) << c.name;
    EXPECT_EQ(ReadFile(script), message.empty() ? converted : "old") << c.name;
    EXPECT_EQ(ReadFile(map), kMap) << c.name;
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_), {}), 5) << c.name;
  }
}

// A file with the read-only attribute loads, and is never replaced.
TEST_F(Cli, ReadOnlyAttribute) {
  const fs::path map = folder_ / "in.map";
  WriteFile(map, kMap);
  ASSERT_TRUE(::SetFileAttributesW(map.c_str(), FILE_ATTRIBUTE_READONLY));
  const Result loaded = Run({"mta2samp", map.string()});
  EXPECT_EQ(loaded.status, 0) << loaded.err;
  EXPECT_EQ(loaded.out, "CreateObject(" + kRow + ");//object(1)\r\n");
  const Result saved = Run({"samp2mta", "-", map.string()}, "CreateObject(1,2,3,4,0,0,0);\r\n");
  EXPECT_EQ(saved.status, 2);
  EXPECT_EQ(saved.err, "Cannot create file " + map.string() + ".\n");
  EXPECT_EQ(ReadFile(map), kMap);
  EXPECT_EQ(::GetFileAttributesW(map.c_str()) & FILE_ATTRIBUTE_READONLY,
            DWORD{FILE_ATTRIBUTE_READONLY});
}

// A replaced file keeps the attributes that it had: a hidden file stays hidden.
TEST_F(Cli, ReplacedFileKeepsItsAttributes) {
  const fs::path map = folder_ / "in.map";
  const fs::path script = folder_ / "out.pwn";
  WriteFile(map, kMap);
  WriteFile(script, "old");
  ASSERT_TRUE(::SetFileAttributesW(script.c_str(), FILE_ATTRIBUTE_HIDDEN));
  const Result result = Run({"mta2samp", map.string(), script.string()});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(ReadFile(script), "CreateObject(" + kRow + ");//object(1)\r\n");
  EXPECT_EQ(::GetFileAttributesW(script.c_str()) & FILE_ATTRIBUTE_HIDDEN,
            DWORD{FILE_ATTRIBUTE_HIDDEN});
}

#endif

// The table of file cases, against zerft-convert: a load is the INPUT of samp2mta, whose output
// must be that of the loaded text; a save is the OUTPUT of mta2samp. A file error exits 2.
class CliFileCase : public Cli,
                    public ::testing::WithParamInterface<zerft::file_cases::FileCase> {};

TEST_P(CliFileCase, ShowsItsMessageAndLeavesWhatItStates) {
  using namespace zerft::file_cases;
  const FileCase& c = GetParam();
  if (const char* why = NotOnThisSystem(c)) GTEST_SKIP() << why;
  const fs::path folder = folder_ / "case";
  fs::create_directory(folder);
  const fs::path path = MakePlace(c.place, folder);
  const Snapshot before = SnapshotOf(folder);

  const std::string line = "CreateObject(" + kRow + ");//object(1)\r\n";
  const int objects = c.saved == Saved::kShort    ? 1
                      : c.saved == Saved::kMedium ? 1000
                      : c.saved == Saved::kLarge  ? 5000
                                                  : 0;
  std::string map, saved;
  for (int i = 0; i < objects; ++i) map += kMap, saved += line;
  WriteFile(folder_ / "in.map", map);
  const std::vector<std::string> args =
      c.action == Action::kLoad
          ? std::vector<std::string>{"samp2mta", path.string()}
          : std::vector<std::string>{"mta2samp", (folder_ / "in.map").string(), path.string()};

  std::optional<FifoPeer> peer;
  if (c.place == Place::kFifo) peer.emplace(path, c.action, kOldText);
  const Result result = Run(args, "", &c);
  const std::string message = MessageFor(c, path.string());
  // A text without objects converts to nothing, and says so.
  const bool empty = c.action == Action::kLoad ? c.holds == Holds::kEmpty : objects == 0;
  if (message.empty() && empty) {
    EXPECT_EQ(result.err, c.action == Action::kLoad
                              ? "no SAMP objects found; the text is empty.\n"
                              : "no race map objects found; the text is empty.\n");
    EXPECT_EQ(result.status, 1);
  } else {
    EXPECT_EQ(result.err, message.empty() ? "" : message + "\n");
    EXPECT_EQ(result.status, message.empty() ? 0 : 2);
  }
  if (c.action == Action::kLoad) {
    const std::string loaded = c.holds == Holds::kText ? kLoadedText : "";
    const std::string out = c.holds == Holds::kAsBefore ? "" : Run({"samp2mta"}, loaded).out;
    EXPECT_TRUE(result.out == out) << result.out.size() << " bytes, not " << out.size();
  } else {
    EXPECT_EQ(result.out, "");
  }
  if (peer && c.action == Action::kSave) {
    EXPECT_TRUE(peer->Received() == saved) << peer->Received().size() << " bytes received";
  }
  CheckFolderAfter(c, folder, before, path, saved);
}

INSTANTIATE_TEST_SUITE_P(, CliFileCase, ::testing::ValuesIn(zerft::file_cases::kFileCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

// samp2samp: a textured script in another form with the streamer's arguments for every object,
// the lines left out counted at the end; the options of mta2samp that it has no use for refused.
TEST_F(Cli, SampToSampRewritesTheScriptWithItsTextures) {
  const std::string script =
      "public OnGameModeInit()\n{\n"
      "\tnew o = CreateObject(19379, 1.0, 2.0, 3.0, 0.0, 0.0, 90.0);\n"
      "\tSetObjectMaterialText(o, \"Zerft\", 0, 90, \"Arial\", 24, 1, 0xFFFFFFFF, 0, 1);\n"
      "\tSetObjectMaterial(lost, 0, 1, \"a\", \"b\", 0);\n}\n";
  const Result result = Run({"samp2samp", "--format=dynamic", "--world", "0", "--stream-distance",
                             "300", "--draw-distance", "250"},
                            script);
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err,
            "line 5: SetObjectMaterial: \"lost\" is not an object that was converted.\n");
  EXPECT_EQ(
      result.out,
      "new tmpobjid;\r\n"
      "tmpobjid = CreateDynamicObject(19379, 1.0, 2.0, 3.0, 0.0, 0.0, 90.0, 0, -1, -1, "
      "300.0, 250.0);\r\n"
      "SetDynamicObjectMaterialText(tmpobjid, 0, \"Zerft\", 90, \"Arial\", 24, 1, 0xFFFFFFFF, "
      "0, 1);\r\n"
      "\r\n// not converted: 3 other lines\r\n");

  const struct {
    std::vector<std::string> args;
    std::string problem;
  } refused[] = {
      {{"samp2samp", "--map", "editor"}, "--map does not apply to samp2samp"},
      {{"samp2samp", "--no-comments"}, "--no-comments does not apply to samp2samp"},
      {{"samp2samp", "--draw-distance", "300"}, "--draw-distance needs --format dynamic"},
      {{"samp2samp", "--format", "dynamic", "--stream-distance", "x"},
       "stream distance \"x\" is not a number"},
  };
  for (const auto& c : refused) {
    const Result error = Run(c.args, script);
    EXPECT_EQ(error.status, 2) << c.problem;
    EXPECT_EQ(error.err.rfind("zerft-convert: " + c.problem + "\nusage:", 0), 0u) << error.err;
  }
}
