// Loading into the input box and saving the output box: the dialogs, the line breaks, and every
// file error with its message, losing nothing.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QProgressBar>
#include <QRadioButton>
#include <filesystem>
#include <functional>
#include <iterator>
#include <optional>
#include <thread>

#include "error_box.h"
#include "file_cases.h"
#include "utf16_text.h"
#include "window_support.h"

namespace zerft::testing {
namespace {

namespace fs = std::filesystem;

struct LineBreakCase {
  const char* name;
  std::string file;
  std::string input;  // the bytes that a conversion then reads
};

class LoadLineBreaks : public WindowTest, public ::testing::WithParamInterface<LineBreakCase> {};

TEST_P(LoadLineBreaks, GiveTheInputCrLfBreaks) {
  form.Memo2->setText(QStringLiteral("before"));
  WriteFile(Path("in.txt"), GetParam().file);
  EXPECT_TRUE(BoxesShownBy([&] { Load(Path("in.txt")); }).empty());
  EXPECT_EQ(form.InputBytes(), GetParam().input);
}

INSTANTIATE_TEST_SUITE_P(
    , LoadLineBreaks,
    ::testing::Values(LineBreakCase{"CrLfStays", "a\r\nb\r\n", "a\r\nb\r\n"},
                      LineBreakCase{"LoneLf", "a\nb\n", "a\r\nb\r\n"},
                      LineBreakCase{"LoneCr", "a\rb", "a\r\nb"},
                      LineBreakCase{"LfCrIsTwoBreaks", "a\n\rb", "a\r\n\r\nb"},
                      LineBreakCase{"CrCrIsTwoBreaks", "a\r\rb", "a\r\n\r\nb"},
                      LineBreakCase{"MixedAtTheEnds", "\n\ra\r\n\r", "\r\n\r\na\r\n\r\n"},
                      LineBreakCase{"EmptyFileEmptiesTheBox", "", ""},
                      LineBreakCase{"ByteOrderMarkIsText", "\xEF\xBB\xBFx", "\xEF\xBB\xBFx"}),
    [](const auto& info) { return std::string(info.param.name); });

// A UTF-16 editor map keeps its characters through Load, its line breaks made CR LF by UTF-16
// code units, and MTAtoSAMP converts it as the map it is.
TEST_F(WindowTest, LoadCarriesAUtf16EditorMapIntoMtaToSamp) {
  const std::u16string map =
      u"\uFEFF<map edf:definitions=\"editor_main\">\n"
      u"    <object id=\"стена\" model=\"1337\" posX=\"1\" posY=\"2.5\" posZ=\"3\"/>\n"
      u"</map>\n";
  for (const bool bigEndian : {false, true}) {
    WriteFile(Path("utf16.map"), Utf16Bytes(map, bigEndian));
    form.RadioButton4->click();
    EXPECT_TRUE(BoxesShownBy([&] { Load(Path("utf16.map")); }).empty());
    std::u16string crLf = map;
    for (std::size_t at = 0; (at = crLf.find(u'\n', at)) != std::u16string::npos; at += 2) {
      crLf.insert(at, 1, u'\r');
    }
    EXPECT_EQ(form.InputBytes(), Utf16Bytes(crLf, bigEndian));

    EXPECT_TRUE(BoxesShownBy([&] { form.Button1->click(); }).empty());
    EXPECT_EQ(form.OutputBytes(),
              "CreateObject(1337, 1.0, 2.5, 3.0, 0.0, 0.0, 0.0); // "
              "\xD1\x81\xD1\x82\xD0\xB5\xD0\xBD\xD0\xB0\r\n");
    EXPECT_TRUE(form.RadioButton5->isChecked());
  }
}

TEST_F(WindowTest, LoadTouchesOnlyTheInputBoxAndNotWhenTheTextIsTheSame) {
  form.Memo1->setText(QStringLiteral("output"));
  form.RadioButton1->click();
  form.SetProgress(42);
  form.SetCaption("7 ms");
  WriteFile(Path("in.map"), "line 1\nline 2");

  Load(Path("in.map"));
  EXPECT_EQ(form.InputBytes(), "line 1\r\nline 2");
  EXPECT_EQ(RawText(form.Memo1), "output");
  EXPECT_TRUE(form.RadioButton1->isChecked());
  EXPECT_EQ(form.bar1->value(), 42);
  EXPECT_EQ(form.windowTitle(), "7 ms");

  int changes = 0;
  QObject::connect(form.Memo2, &QsciScintilla::textChanged, [&] { ++changes; });
  form.Memo2->setModified(false);
  Load(Path("in.map"));
  EXPECT_EQ(changes, 0);
}

TEST_F(WindowTest, DialogsRememberTheirOwnChoiceAndCancelChangesNothing) {
  WriteFile(Path("a.map"), "first");
  chooser->answers = {FileChoice{Path("a.map"), "Текстовый файл (*.txt)"}, std::nullopt,
                      FileChoice{Path("b"), "Карты MTA (*.map)"}, std::nullopt};
  form.Button4Click();  // loads a.map
  form.Memo2->setText(QStringLiteral("typed"));
  form.Button4Click();  // cancelled: the box keeps its text
  form.Memo1->setText(QStringLiteral("<map>\n</map>\n"));
  form.Button5Click();  // saves to b.map: the default extension of a map
  form.Button5Click();  // cancelled

  EXPECT_EQ(form.InputBytes(), "typed");
  ASSERT_EQ(chooser->opened.size(), 4u);
  EXPECT_EQ(chooser->dialogs[0], form.OpenDialog1());
  EXPECT_EQ(chooser->dialogs[2], form.SaveDialog1());
  EXPECT_TRUE(chooser->opened[0].path.isEmpty());
  EXPECT_EQ(chooser->opened[1].path, Path("a.map"));
  EXPECT_EQ(chooser->opened[1].filter, "Текстовый файл (*.txt)");
  EXPECT_TRUE(chooser->opened[2].path.isEmpty());  // the dialogs share nothing
  EXPECT_EQ(chooser->opened[3].path, Path("b.map"));
  EXPECT_EQ(chooser->opened[3].filter, "Карты MTA (*.map)");
  EXPECT_TRUE(QFileInfo::exists(Path("b.map")));
}

TEST_F(WindowTest, DialogsOfferTheirFiltersAndReplaceWithoutAsking) {
  EXPECT_EQ(form.OpenDialog1()->nameFilters(),
            QStringList({"Карты MTA(*.map)", "Текстовый файл (*.txt)", "Скрипт Pawn (*.pwn)",
                         "Все файлы (*.*)"}));
  EXPECT_EQ(form.SaveDialog1()->nameFilters(),
            QStringList({"Текстовый файл(*.txt)", "Карты MTA (*.map)", "Скрипт Pawn (*.pwn)",
                         "Все файлы(*.*)"}));
  EXPECT_EQ(form.OpenDialog1()->acceptMode(), QFileDialog::AcceptOpen);
  EXPECT_EQ(form.SaveDialog1()->acceptMode(), QFileDialog::AcceptSave);
  EXPECT_TRUE(form.SaveDialog1()->testOption(QFileDialog::DontConfirmOverwrite));
  EXPECT_EQ(form.SaveDialog1()->defaultSuffix(), "txt");  // the output box holds no map
}

// A name typed without an extension gets that of what the output box holds: a script's the
// text files' ".txt", a map's ".map"; a name with one keeps it, whatever it is.
TEST_F(WindowTest, SavedNameWithoutAnExtensionGetsThatOfTheOutput) {
  const std::string map = RaceMap(ObjectBlock("object(1)", "1 2 3", "0 0 0", "971"));
  struct Step {
    QPushButton* TForm1::*button;
    std::string input;
    const char* typed;
    const char* saved;
    const char* suffix;  // the save dialog's, as it opened
  } const steps[] = {
      {&TForm1::Button1, map, "objects", "objects.txt", "txt"},
      {&TForm1::Button2, "CreateObject(971,1,2,3,0,0,0);\r\n", "back", "back.map", "map"},
      {&TForm1::Button1, map, "script.pwn", "script.pwn", "txt"},
      {&TForm1::Button2, "CreateObject(971,1,2,3,0,0,0);\r\n", "pawn.pwn", "pawn.pwn", "map"},
  };
  for (const Step& s : steps) {
    form.Memo2->setText(QString::fromStdString(s.input));
    ASSERT_TRUE(BoxesShownBy([&] { (form.*s.button)->click(); }).empty());
    ASSERT_TRUE(BoxesShownBy([&] { Save(Path(s.typed)); }).empty());
    EXPECT_EQ(form.SaveDialog1()->defaultSuffix(), s.suffix) << s.typed;
    EXPECT_EQ(ReadFile(Path(s.saved)), form.OutputBytes()) << s.saved;
  }
  EXPECT_FALSE(QFileInfo::exists(Path("objects.map")));
  EXPECT_FALSE(QFileInfo::exists(Path("back.txt")));
}

TEST_F(WindowTest, SaveWritesTheBoxWholeReplacingAFileAndKeepingItsPermissions) {
  WriteFile(Path("out.txt"), "an older and longer text");
  QFile::setPermissions(Path("out.txt"), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
  form.Memo1->setText(QStringLiteral("new\ntext"));

  EXPECT_TRUE(BoxesShownBy([&] { Save(Path("out.txt")); }).empty());
  EXPECT_EQ(ReadFile(Path("out.txt")), "new\r\ntext");
  EXPECT_EQ(QFile::permissions(Path("out.txt")), QFile::ReadOwner | QFile::WriteOwner |
                                                     QFile::ReadGroup | QFile::ReadUser |
                                                     QFile::WriteUser);

  form.Memo1->clear();
  Save(Path("out.txt"));
  EXPECT_EQ(ReadFile(Path("out.txt")), "");
  Save(Path("new.txt"));
  EXPECT_TRUE(QFileInfo::exists(Path("new.txt")));
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2);  // no temporary file left
}

// The input box takes at most the memo capacity, counted after the line breaks became CR LF.
TEST_F(WindowTest, LoadPastTheMemoCapacityKeepsTheInputBox) {
  struct Case {
    std::string file;
    bool fits;
  } const cases[] = {
      {"abc\r\n", true},  // exactly the capacity
      {"abcd\n", false},  // within it as read, past it with its CR LF
      {"abcdef", false},  // past it as read
      {"ab\nc", true},    // grows to the capacity
  };
  form.SetMemoCapacity(5);
  for (const Case& c : cases) {
    form.Memo2->setText(QStringLiteral("the user's text"));
    WriteFile(Path("in.map"), c.file);
    const auto boxes = BoxesShownBy([&] { Load(Path("in.map")); });
    if (c.fits) {
      EXPECT_TRUE(boxes.empty()) << c.file;
      EXPECT_EQ(form.InputBytes().size(), 5u);
    } else {
      ASSERT_EQ(boxes.size(), 1u) << c.file;
      EXPECT_EQ(boxes[0].text, QStringLiteral(u"Текст не помещается в поле."));
      EXPECT_EQ(form.InputBytes(), "the user's text");
    }
  }
}

// A zero byte does not end the text: what follows it reaches the box as well.
TEST_F(WindowTest, ZeroByteDoesNotCutTheLoadShort) {
  const std::string text = std::string("before") + '\0' + "after\r\nnext line";
  WriteFile(Path("zero.map"), text);
  EXPECT_TRUE(BoxesShownBy([&] { Load(Path("zero.map")); }).empty());
  EXPECT_EQ(form.InputBytes(), text);
  TouchBox(form.Memo2);
  EXPECT_EQ(form.InputBytes(), text);
}

// The load reads to the end, whatever size the file gave when it was opened: a pipe and a file
// of /proc have none and still hold text, and a pipe's text comes in pieces. What the load read
// is the box's: a change to the file afterwards does not reach it.
TEST_F(WindowTest, LoadReadsToTheEndAndKeepsWhatItRead) {
  const std::string piped = std::string(300000, 'p') + "\nend";
  ASSERT_EQ(::mkfifo(QFile::encodeName(Path("pipe")).constData(), 0600), 0);
  std::thread writer([&] { WriteFile(Path("pipe"), piped); });
  const auto pipeBoxes = BoxesShownBy([&] { Load(Path("pipe")); });
  writer.join();
  EXPECT_TRUE(pipeBoxes.empty());
  EXPECT_EQ(form.InputBytes(), std::string(300000, 'p') + "\r\nend");

  ASSERT_EQ(QFileInfo("/proc/version").size(), 0);
  std::string version = ReadFile("/proc/version");
  ASSERT_FALSE(version.empty());
  EXPECT_TRUE(BoxesShownBy([&] { Load("/proc/version"); }).empty());
  EXPECT_EQ(form.InputBytes(), version.insert(version.size() - 1, "\r"));

  WriteFile(Path("in.map"), "as loaded");
  Load(Path("in.map"));
  WriteFile(Path("in.map"), "changed afterwards, and longer");
  EXPECT_EQ(form.InputBytes(), "as loaded");
  TouchBox(form.Memo2);
  EXPECT_EQ(form.InputBytes(), "as loaded");
}

// The table of file cases, against the window: a load through Load into the input box, a save of
// the output box through Save. Each runs in a child process, as the case's user with its file
// size limit, which reports the boxes it saw and the texts of both boxes afterwards.
class WindowFileCase : public WindowTest,
                       public ::testing::WithParamInterface<file_cases::FileCase> {};

void Pack(std::string& into, const std::string& bytes) {
  into += std::to_string(bytes.size()) + ":" + bytes;
}

std::string Unpack(std::string_view& from) {
  const std::size_t colon = from.find(':');
  if (colon == std::string_view::npos) return {};
  const std::size_t size = std::stoul(std::string(from.substr(0, colon)));
  std::string bytes(from.substr(colon + 1, size));
  from.remove_prefix(std::min(from.size(), colon + 1 + size));
  return bytes;
}

// The message of `c` in the window's words: the table states it as zerft-convert writes it.
std::string WindowMessageFor(const file_cases::FileCase& c, const std::string& path) {
  const struct {
    std::string_view commandLine;
    const char* window;
  } words[] = {
      {"Cannot open file %s.", "Не удается открыть файл %s."},
      {"Cannot create file %s.", "Не удается создать файл %s."},
      {"Stream read error.", "Ошибка чтения файла."},
      {"Stream write error.", "Ошибка записи файла."},
      {"Text exceeds memo capacity.", "Текст не помещается в поле."},
  };
  file_cases::FileCase inWindow = c;
  for (const auto& w : words) {
    if (w.commandLine == c.message) inWindow.message = w.window;
  }
  EXPECT_TRUE(*c.message == '\0' || inWindow.message != c.message) << c.message;
  return file_cases::MessageFor(inWindow, path);
}

TEST_P(WindowFileCase, ShowsItsMessageAndLeavesWhatItStates) {
  using namespace file_cases;
  const FileCase& c = GetParam();
  ASSERT_TRUE(QFile::setPermissions(
      dir.path(), QFile::permissions(dir.path()) | QFile::ExeOther | QFile::ReadOther));
  const fs::path folder = fs::path(dir.path().toStdString()) / "case";
  fs::create_directory(folder);
  const fs::path path = MakePlace(c.place, folder);
  const Snapshot before = SnapshotOf(folder);

  const int lines = c.saved == Saved::kMedium ? 1000 : c.saved == Saved::kLarge ? 5000 : 0;
  QString text = c.saved == Saved::kShort ? QStringLiteral("the new text\nsecond line") : "";
  for (int i = 0; i < lines; ++i) text += QString(60, u'x') + u'\n';
  form.Memo1->setText(text);
  form.Memo2->setText(QStringLiteral("the user's text"));
  const std::string saved = form.OutputBytes();

  // The child has but the thread that forks it: a window that has opened no dialog has no other
  // (a dialog's folder model runs threads, whose locks a child could wait on for ever).
  ASSERT_EQ(std::distance(fs::directory_iterator("/proc/self/task"), fs::directory_iterator()), 1);
  int pipe[2];
  ASSERT_EQ(::pipe(pipe), 0);
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipe[0]);
    std::string report;
    if (BecomeUserOf(c)) {
      const QString chosen = QString::fromStdString(path.string());
      const auto boxes = BoxesShownBy([&] {
        if (c.action == Action::kLoad) {
          Load(chosen);
        } else {
          Save(chosen);
        }
      });
      Pack(report, std::to_string(boxes.size()));
      for (const SeenBox& box : boxes) {
        Pack(report, box.title.toStdString());
        Pack(report, box.text.toStdString());
      }
      Pack(report, form.InputBytes());
      Pack(report, form.OutputBytes());
    }
    for (std::size_t done = 0; done < report.size();) {
      const ssize_t n = ::write(pipe[1], report.data() + done, report.size() - done);
      if (n <= 0) break;
      done += static_cast<std::size_t>(n);
    }
    ::_exit(0);
  }
  ::close(pipe[1]);
  std::optional<FifoPeer> peer;
  if (c.place == Place::kFifo) peer.emplace(path, c.action, kOldText);
  std::string report;
  char buffer[65536];
  for (ssize_t n; (n = ::read(pipe[0], buffer, sizeof buffer)) > 0;) report.append(buffer, n);
  ::close(pipe[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_FALSE(report.empty()) << "the child could not become the case's user";

  std::string_view rest = report;
  const std::size_t boxes = std::stoul(Unpack(rest));
  const std::string message = WindowMessageFor(c, path.string());
  ASSERT_EQ(boxes, message.empty() ? 0u : 1u);
  if (boxes == 1) {
    EXPECT_EQ(QString::fromStdString(Unpack(rest)), ProgramTitle());
    EXPECT_EQ(Unpack(rest), message);
  }
  const std::string input = Unpack(rest);
  const std::string loaded = c.action == Action::kSave || c.holds == Holds::kAsBefore
                                 ? "the user's text"
                             : c.holds == Holds::kText ? kLoadedText
                                                       : "";
  EXPECT_TRUE(input == loaded) << input.size() << " bytes in the input box, not " << loaded.size();
  EXPECT_TRUE(Unpack(rest) == saved) << "the output box changed";
  if (peer && c.action == Action::kSave) {
    EXPECT_TRUE(peer->Received() == saved) << peer->Received().size() << " bytes received";
  }
  CheckFolderAfter(c, folder, before, path, saved);
}

INSTANTIATE_TEST_SUITE_P(, WindowFileCase, ::testing::ValuesIn(file_cases::kFileCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zerft::testing
