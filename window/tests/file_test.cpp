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
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QTextCursor>
#include <QTextDocument>
#include <functional>
#include <optional>
#include <thread>

#include "error_box.h"
#include "file_io.h"
#include "window_support.h"

namespace zerft::testing {
namespace {

constexpr uid_t kNobody = 65534;

// Runs `action` in a child process as the ordinary user "nobody", with `fileSizeLimit` bytes as
// its limit on file sizes (0: none), and gives the error box text of the error that it raises,
// or "" for none. The tests run as root, whom no permission stops: rights are tried as the user
// of a desktop has them.
std::string ErrorAsOrdinaryUser(const std::function<void()>& action, rlim_t fileSizeLimit) {
  int out[2];
  if (::pipe(out) != 0) return "no pipe";
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(out[0]);
    std::string text;
    if (geteuid() == 0 && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) {
      text = "cannot become nobody";
    } else {
      signal(SIGXFSZ, SIG_IGN);
      const rlimit limit{fileSizeLimit, fileSizeLimit};
      if (fileSizeLimit > 0) setrlimit(RLIMIT_FSIZE, &limit);
      try {
        action();
      } catch (...) {
        text = ErrorBoxTextFor(std::current_exception()).toStdString();
      }
    }
    [[maybe_unused]] const auto written = ::write(out[1], text.data(), text.size());
    ::_exit(0);
  }
  ::close(out[1]);
  std::string text;
  char buffer[256];
  for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;) text.append(buffer, n);
  ::close(out[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  return text;
}

struct LineBreakCase {
  const char* name;
  std::string file;
  std::string input;  // the bytes that a conversion then reads
};

class LoadLineBreaks : public WindowTest, public ::testing::WithParamInterface<LineBreakCase> {};

TEST_P(LoadLineBreaks, GiveTheInputCrLfBreaks) {
  form.Memo2->setPlainText(QStringLiteral("before"));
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

TEST_F(WindowTest, LoadTouchesOnlyTheInputBoxAndNotWhenTheTextIsTheSame) {
  form.Memo1->setPlainText(QStringLiteral("output"));
  form.RadioButton1->click();
  form.SetProgress(42);
  form.SetCaption("7 ms");
  WriteFile(Path("in.map"), "line 1\nline 2");

  Load(Path("in.map"));
  EXPECT_EQ(form.InputBytes(), "line 1\r\nline 2");
  EXPECT_EQ(form.Memo1->document()->toRawText(), "output");
  EXPECT_TRUE(form.RadioButton1->isChecked());
  EXPECT_EQ(form.bar1->value(), 42);
  EXPECT_EQ(form.windowTitle(), "7 ms");

  int changes = 0;
  QObject::connect(form.Memo2->document(), &QTextDocument::contentsChanged, [&] { ++changes; });
  form.Memo2->document()->setModified(false);
  Load(Path("in.map"));
  EXPECT_EQ(changes, 0);
}

TEST_F(WindowTest, DialogsRememberTheirOwnChoiceAndCancelChangesNothing) {
  WriteFile(Path("a.map"), "first");
  chooser->answers = {FileChoice{Path("a.map"), "Текстовый файл (*.txt)"}, std::nullopt,
                      FileChoice{Path("b"), "Карты MTA (*.map)"}, std::nullopt};
  form.Button4Click();  // loads a.map
  form.Memo2->setPlainText(QStringLiteral("typed"));
  form.Button4Click();  // cancelled: the box keeps its text
  form.Button5Click();  // saves to b.map: the default extension
  form.Button5Click();  // cancelled

  EXPECT_EQ(form.InputBytes(), "typed");
  ASSERT_EQ(chooser->opened.size(), 4u);
  EXPECT_EQ(chooser->dialogs[0], form.OpenDialog1);
  EXPECT_EQ(chooser->dialogs[2], form.SaveDialog1);
  EXPECT_TRUE(chooser->opened[0].path.isEmpty());
  EXPECT_EQ(chooser->opened[1].path, Path("a.map"));
  EXPECT_EQ(chooser->opened[1].filter, "Текстовый файл (*.txt)");
  EXPECT_TRUE(chooser->opened[2].path.isEmpty());  // the dialogs share nothing
  EXPECT_EQ(chooser->opened[3].path, Path("b.map"));
  EXPECT_EQ(chooser->opened[3].filter, "Карты MTA (*.map)");
  EXPECT_TRUE(QFileInfo::exists(Path("b.map")));
}

TEST_F(WindowTest, DialogsOfferTheirFiltersAndReplaceWithoutAsking) {
  EXPECT_EQ(form.OpenDialog1->nameFilters(),
            QStringList({"Карты MTA(*.map)", "Текстовый файл (*.txt)", "Все файлы (*.*)"}));
  EXPECT_EQ(form.SaveDialog1->nameFilters(),
            QStringList({"Текстовый файл(*.txt)", "Карты MTA (*.map)", "Все файлы(*.*)"}));
  EXPECT_EQ(form.OpenDialog1->acceptMode(), QFileDialog::AcceptOpen);
  EXPECT_EQ(form.SaveDialog1->acceptMode(), QFileDialog::AcceptSave);
  EXPECT_TRUE(form.SaveDialog1->testOption(QFileDialog::DontConfirmOverwrite));
  EXPECT_EQ(form.SaveDialog1->defaultSuffix(), "map");
}

TEST_F(WindowTest, SaveWritesTheBoxWholeReplacingAFileAndKeepingItsPermissions) {
  WriteFile(Path("out.txt"), "an older and longer text");
  QFile::setPermissions(Path("out.txt"), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
  form.Memo1->setPlainText(QStringLiteral("new\ntext"));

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

// Each file error shows its message, and no text and no file is lost.
TEST_F(WindowTest, LoadErrorsKeepTheInputBox) {
  struct Case {
    QString path;
    QString message;
  } const cases[] = {
      {Path("missing.map"), "Cannot open file " + Path("missing.map") + "."},
      {dir.path(), "Cannot open file " + dir.path() + "."},
  };
  form.Memo2->setPlainText(QStringLiteral("the user's text"));
  for (const Case& c : cases) {
    const auto boxes = BoxesShownBy([&] { Load(c.path); });
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, c.message);
    EXPECT_EQ(boxes[0].title, ProgramTitle());
    EXPECT_EQ(form.InputBytes(), "the user's text");
  }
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
    form.Memo2->setPlainText(QStringLiteral("the user's text"));
    WriteFile(Path("in.map"), c.file);
    const auto boxes = BoxesShownBy([&] { Load(Path("in.map")); });
    if (c.fits) {
      EXPECT_TRUE(boxes.empty()) << c.file;
      EXPECT_EQ(form.InputBytes().size(), 5u);
    } else {
      ASSERT_EQ(boxes.size(), 1u) << c.file;
      EXPECT_EQ(boxes[0].text, "Text exceeds memo capacity.");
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

TEST_F(WindowTest, SaveErrorsLeaveTheOldFileAndTheOutputBox) {
  WriteFile(Path("readonly.txt"), "old");
  QFile::setPermissions(Path("readonly.txt"), QFile::ReadOwner | QFile::ReadGroup);
  QDir(dir.path()).mkdir("folder.d");
  form.Memo1->setPlainText(QStringLiteral("the output"));
  struct Case {
    QString path;
    QString message;
  } const cases[] = {
      {Path("no/such/folder.txt"), "Cannot create file " + Path("no/such/folder.txt") + "."},
      {Path("readonly.txt"), "Cannot create file " + Path("readonly.txt") + "."},
      {Path("folder.d"), "Cannot create file " + Path("folder.d") + "."},
      {"/dev/full", "Stream write error."},
  };
  for (const Case& c : cases) {
    const auto boxes = BoxesShownBy([&] { Save(c.path); });
    ASSERT_EQ(boxes.size(), 1u) << c.path.toStdString();
    EXPECT_EQ(boxes[0].text, c.message);
    EXPECT_EQ(form.OutputBytes(), "the output");
  }
  EXPECT_EQ(ReadFile(Path("readonly.txt")), "old");
  EXPECT_FALSE(QFileInfo::exists(Path("no")));
}

// Rights as an ordinary user has them, in a folder of root's: no file can be made in it, and a
// file there is read or written only as its own rights allow. A file that the user may write but
// not replace (its folder takes no temporary file) is written over in place, and a write that
// cannot end there still leaves the old file whole.
TEST_F(WindowTest, FileRightsOfAnOrdinaryUser) {
  const std::string old = "the old and longer file";
  struct Case {
    const char* name;
    const char* file;
    bool load;
    std::string bytes;                 // saved
    rlim_t fileSizeLimit;              // 0: none
    const char* message;               // %1: the path
    std::optional<std::string> after;  // the file afterwards; nothing: there is none
  } const cases[] = {
      {"LoadWithoutReadRights", "secret.txt", true, "", 0, "Cannot open file %1.", "secret"},
      {"SaveWithoutWriteRights", "root.txt", false, "new", 0, "Cannot create file %1.", "old"},
      {"SaveNewInAFolderWithoutRights", "new.txt", false, "new", 0, "Cannot create file %1.",
       std::nullopt},
      {"SaveInPlace", "mine.txt", false, "new", 0, "", "new"},
      {"SaveInPlaceEmpty", "mine.txt", false, "", 0, "", ""},
      {"ShortWriteInPlace", "mine.txt", false, std::string(100000, 'x'), 4096,
       "Stream write error.", old},
  };
  ASSERT_TRUE(QFile::setPermissions(
      dir.path(), QFile::permissions(dir.path()) | QFile::ExeOther | QFile::ReadOther));
  const QString folder = Path("roots");
  for (const Case& c : cases) {
    QDir(folder).removeRecursively();
    ASSERT_TRUE(QDir().mkdir(folder));  // root's, 0755
    WriteFile(folder + "/secret.txt", "secret");
    ::chmod(QFile::encodeName(folder + "/secret.txt").constData(), 0600);
    WriteFile(folder + "/root.txt", "old");
    WriteFile(folder + "/mine.txt", old);
    if (geteuid() == 0)
      ::chown(QFile::encodeName(folder + "/mine.txt").constData(), kNobody, kNobody);
    const QString path = folder + "/" + c.file;

    const std::string text = ErrorAsOrdinaryUser(
        [&] {
          if (c.load) {
            ReadWholeFile(path, kMemoCapacity);
          } else {
            WriteWholeFile(path, c.bytes);
          }
        },
        c.fileSizeLimit);

    const QString message =
        QString(c.message).contains("%1") ? QString(c.message).arg(path) : QString(c.message);
    EXPECT_EQ(QString::fromStdString(text), message) << c.name;
    EXPECT_EQ(QFileInfo::exists(path), c.after.has_value()) << c.name;
    if (c.after) {
      EXPECT_EQ(ReadFile(path), *c.after) << c.name;
    }
    EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 3) << c.name;  // nothing left over
  }
}

// Root reads every file, whatever its bits say: a load changes no file, and refusing one that the
// system lets its user read would only keep the text from them. (Saving is another matter: a
// file without write bits is refused even to root, as it was marked to be kept.)
TEST_F(WindowTest, RootLoadsAFileWithoutReadBits) {
  if (geteuid() != 0) GTEST_SKIP() << "only root reads without read rights";
  WriteFile(Path("locked.map"), "text\n");
  QFile::setPermissions(Path("locked.map"), {});
  EXPECT_TRUE(BoxesShownBy([&] { Load(Path("locked.map")); }).empty());
  EXPECT_EQ(form.InputBytes(), "text\r\n");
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

// A write that stops short (here at a file size limit, as on a full disk) leaves the old file.
TEST_F(WindowTest, ShortWriteLeavesTheOldFileWhole) {
  WriteFile(Path("map.txt"), "the old file");
  form.Memo1->setPlainText(QString(100000, u'x'));
  rlimit old{};
  getrlimit(RLIMIT_FSIZE, &old);
  const auto oldHandler = signal(SIGXFSZ, SIG_IGN);
  rlimit limit = old;
  limit.rlim_cur = 4096;
  setrlimit(RLIMIT_FSIZE, &limit);
  const auto boxes = BoxesShownBy([&] { Save(Path("map.txt")); });
  setrlimit(RLIMIT_FSIZE, &old);
  signal(SIGXFSZ, oldHandler);

  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Stream write error.");
  EXPECT_EQ(ReadFile(Path("map.txt")), "the old file");
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"map.txt"});
}

}  // namespace
}  // namespace zerft::testing
