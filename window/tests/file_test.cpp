// Loading into the input box and saving the output box: the dialogs, the line breaks, and every
// file error with its message, losing nothing.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QTextCursor>
#include <QTextDocument>

#include "error_box.h"
#include "window_support.h"

namespace zerft::testing {
namespace {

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
