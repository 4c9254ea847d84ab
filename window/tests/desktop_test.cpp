// The window as the desktop and its user meet it: a file named on the command line or dropped on
// the window, the folders that the dialogs start in, the keys of the text boxes.

#include <gtest/gtest.h>

#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QKeyEvent>
#include <QMimeData>
#include <QUrl>

#include "error_box.h"
#include "start_up.h"
#include "window_support.h"

namespace zerft::testing {
namespace {

TEST_F(WindowTest, FileNamedOnTheCommandLineLoadsAsLoadDoes) {
  WriteFile(Path("given.map"), "line 1\nline 2");
  EXPECT_TRUE(BoxesShownBy([&] {
                LoadFileArgument(form, {"zerft", Path("given.map"), "ignored"});
              }).empty());
  EXPECT_EQ(form.InputBytes(), "line 1\r\nline 2");

  EXPECT_TRUE(BoxesShownBy([&] { LoadFileArgument(form, {"zerft"}); }).empty());
  EXPECT_EQ(form.InputBytes(), "line 1\r\nline 2");

  const auto boxes = BoxesShownBy([&] { LoadFileArgument(form, {"zerft", Path("missing.map")}); });
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, QStringLiteral(u"Не удается открыть файл ") + Path("missing.map") + ".");
  EXPECT_EQ(boxes[0].title, ProgramTitle());
  EXPECT_EQ(form.InputBytes(), "line 1\r\nline 2");
}

// Drags `mime` onto the middle of `target` and drops it there, as the desktop does, and lets the
// window handle what follows; whether the drop was taken.
bool Drop(QWidget* target, const QMimeData& mime) {
  const QPoint at(target->width() / 2, target->height() / 2);
  QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &enter);
  if (!enter.isAccepted()) return false;
  QDropEvent drop(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &drop);
  QApplication::processEvents();
  return drop.isAccepted();
}

TEST_F(WindowTest, FileDroppedOnTheWindowOrEitherBoxLoadsIntoTheInputBox) {
  form.show();
  QApplication::processEvents();
  WriteFile(Path("a.map"), "first\n");
  WriteFile(Path("b.map"), "second\n");
  WriteFile(Path("c.map"), "third\n");
  struct Case {
    QWidget* target;
    QString file;
    std::string input;
  } const cases[] = {
      {&form, Path("a.map"), "first\r\n"},
      {form.Memo1->viewport(), Path("b.map"), "second\r\n"},
      {form.Memo2->viewport(), Path("c.map"), "third\r\n"},
  };
  for (const Case& c : cases) {
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(c.file), QUrl::fromLocalFile(Path("a.map"))});
    EXPECT_TRUE(BoxesShownBy([&] { EXPECT_TRUE(Drop(c.target, mime)); }).empty());
    EXPECT_EQ(form.InputBytes(), c.input) << c.file.toStdString();
  }
  EXPECT_EQ(RawText(form.Memo1), "");

  QMimeData missing;
  missing.setUrls({QUrl::fromLocalFile(Path("missing.map"))});
  const auto boxes = BoxesShownBy([&] { Drop(&form, missing); });
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, QStringLiteral(u"Не удается открыть файл ") + Path("missing.map") + ".");
  EXPECT_EQ(form.InputBytes(), "third\r\n");
}

// Text dragged onto a box is the box's own to take; the window loads nothing.
TEST_F(WindowTest, TextDroppedOnTheWindowLoadsNothing) {
  form.show();
  QApplication::processEvents();
  form.Memo2->setText(QStringLiteral("kept"));
  QMimeData text;
  text.setText(Path("a.map"));
  EXPECT_FALSE(Drop(&form, text));
  EXPECT_EQ(form.InputBytes(), "kept");
}

TEST_F(WindowTest, DialogsStartInTheFolderOfTheirLastFileInTheNextRun) {
  ASSERT_TRUE(QDir(dir.path()).mkdir("maps"));
  ASSERT_TRUE(QDir(dir.path()).mkdir("out"));
  WriteFile(Path("maps/in.map"), "x");
  Load(Path("maps/in.map"));
  form.Memo1->setText(QStringLiteral("y"));
  Save(Path("out/saved.txt"));

  TForm1 next;
  EXPECT_EQ(next.OpenDialog1()->directory().absolutePath(), Path("maps"));
  EXPECT_EQ(next.SaveDialog1()->directory().absolutePath(), Path("out"));
}

TEST_F(WindowTest, TabMovesTheFocusOutOfEitherBox) {
  form.show();
  form.activateWindow();
  QApplication::processEvents();
  struct Case {
    MemoBox* box;
    Qt::Key key;
    QWidget* next;
  } const cases[] = {
      {form.Memo1, Qt::Key_Tab, form.Memo2},
      {form.Memo2, Qt::Key_Backtab, form.Memo1},
      {form.Memo2, Qt::Key_Tab, form.Button1},
  };
  for (const Case& c : cases) {
    c.box->setFocus();
    QKeyEvent press(QEvent::KeyPress, c.key, Qt::NoModifier);
    QApplication::sendEvent(c.box, &press);
    EXPECT_EQ(QApplication::focusWidget(), c.next);
    EXPECT_EQ(RawText(c.box), "");
  }
}

TEST(MemoBox, FindsTextAfterTheCursorInAnyCaseAndGoesOnFromTheStart) {
  QWidget window;
  MemoBox* box = new MemoBox(&window);
  box->setText(QStringLiteral("one Two three two"));
  int from = 0, to = 0, unused = 0;
  const auto selection = [&] {
    box->getSelection(&unused, &from, &unused, &to);
    return std::pair(from, to);
  };
  ASSERT_TRUE(box->FindText("two"));
  EXPECT_EQ(selection(), std::pair(4, 7));
  ASSERT_TRUE(box->FindText("two"));
  EXPECT_EQ(selection(), std::pair(14, 17));
  ASSERT_TRUE(box->FindText("TWO"));  // on from the start
  EXPECT_EQ(selection(), std::pair(4, 7));
  EXPECT_FALSE(box->FindText("four"));
  EXPECT_EQ(selection(), std::pair(4, 7));
}

}  // namespace
}  // namespace zerft::testing
