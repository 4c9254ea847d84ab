// Find in a text box: Ctrl+F and F3 from the cursor on, round from the start, in steps from the
// event loop so that the window goes on while a big text is searched, and a word when the text
// is nowhere.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <string>

#include "error_box.h"
#include "memo_text.h"
#include "window_support.h"

namespace zerft::testing {
namespace {

// A script of `bytes` bytes, as MTAtoSAMP writes it, with `marker` on the lines that begin at
// the fractions of it given.
std::string BigScript(std::size_t bytes, const std::string& marker,
                      std::initializer_list<double> at) {
  std::string text;
  text.reserve(bytes + 256);
  auto next = at.begin();
  for (int n = 1; text.size() < bytes; ++n) {
    if (next != at.end() &&
        static_cast<double>(text.size()) >= *next * static_cast<double>(bytes)) {
      text += "CreateObject(980,1,2,3,0.000000,0.000000,0.000000);//" + marker + "\r\n";
      ++next;
    }
    text += "CreateObject(980,10,20,30,0.000000,0.000000,1.570796);//object(" + std::to_string(n) +
            ")\r\n";
  }
  return text;
}

// The place selected in `box`, in its positions.
std::pair<long, long> Selection(const MemoBox* box) {
  return {box->SendScintilla(QsciScintillaBase::SCI_GETSELECTIONSTART),
          box->SendScintilla(QsciScintillaBase::SCI_GETSELECTIONEND)};
}

class FindInABigText : public WindowTest {
 protected:
  void Show(const std::string& text) {
    bytes = text;
    form.show();
    MemoText(form.Memo1, app::BoxRole::kOutput).Set(text);
    form.Memo1->setCursorPosition(0, 0);
    QApplication::processEvents();
  }
  long At(const std::string& what, std::size_t from = 0) const {
    return static_cast<long>(bytes.find(what, from));
  }

  std::string bytes;
};

// Ctrl+F returns while the search goes on; a click on another control is handled meanwhile; the
// place is found, and F3 finds the next one, then the first again round from the start.
TEST_F(FindInABigText, RunsInStepsWhileTheWindowGoesOn) {
  Show(BigScript(12 << 20, "Wall", {0.4, 0.9}));
  const long first = At("Wall");
  const long second = At("Wall", first + 1);

  FindWithKeys(form.Memo1, "WALL");
  EXPECT_TRUE(form.Memo1->Finding());
  EXPECT_EQ(Selection(form.Memo1), std::pair(0L, 0L));
  bool clickedWhileFinding = false;
  const bool comments = form.obj1->isChecked();
  QTimer::singleShot(0, [&] {
    form.obj1->click();
    clickedWhileFinding = form.Memo1->Finding();
  });
  ASSERT_TRUE(WaitWhileFinding(form.Memo1));
  EXPECT_TRUE(clickedWhileFinding);
  EXPECT_NE(form.obj1->isChecked(), comments);
  EXPECT_EQ(Selection(form.Memo1), std::pair(first, first + 4));
  EXPECT_EQ(form.Memo1->selectedText(), "Wall");

  PressKey(form.Memo1, Qt::Key_F3);
  ASSERT_TRUE(WaitWhileFinding(form.Memo1));
  EXPECT_EQ(Selection(form.Memo1), std::pair(second, second + 4));

  PressKey(form.Memo1, Qt::Key_F3);
  ASSERT_TRUE(WaitWhileFinding(form.Memo1));
  EXPECT_EQ(Selection(form.Memo1), std::pair(first, first + 4));
}

// A big text is shown unwrapped: a caret put far down a wrapping box would lay out every line
// above it first.
TEST_F(FindInABigText, BigTextIsNotWrappedASmallOneIs) {
  Show(BigScript(3 << 20, "Wall", {0.9}));
  EXPECT_EQ(form.Memo1->wrapMode(), QsciScintilla::WrapNone);
  MemoText(form.Memo1, app::BoxRole::kOutput).Set("CreateObject(980,1,2,3,0,0,0);\r\n");
  EXPECT_EQ(form.Memo1->wrapMode(), QsciScintilla::WrapWord);
}

// Nowhere in the text: after the whole text is searched, a box says so in Russian and the
// selection stays.
TEST_F(FindInABigText, TextThatIsNowhereIsSaidSo) {
  Show(BigScript(6 << 20, "Wall", {}));
  form.Memo1->setCursorPosition(3, 5);
  const auto before = Selection(form.Memo1);
  const auto boxes = BoxesShownBy([&] {
    FindWithKeys(form.Memo1, QStringLiteral(u"Стена"));
    EXPECT_TRUE(form.Memo1->Finding());
    EXPECT_TRUE(WaitWhileFinding(form.Memo1));
  });
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, QStringLiteral(u"Не удается найти \"Стена\""));
  EXPECT_EQ(boxes[0].title, ProgramTitle());
  EXPECT_EQ(boxes[0].icon, QMessageBox::Information);
  EXPECT_EQ(boxes[0].parent, &form);
  EXPECT_TRUE(boxes[0].applicationModal);
  EXPECT_EQ(Selection(form.Memo1), before);
}

// Esc stops a search, and so does an edit of the text: nothing is selected, nothing is said.
TEST_F(FindInABigText, EscOrAnEditStopsTheSearch) {
  Show(BigScript(6 << 20, "Wall", {0.95}));
  const auto boxes = BoxesShownBy([&] {
    FindWithKeys(form.Memo1, "wall");
    ASSERT_TRUE(form.Memo1->Finding());
    PressKey(form.Memo1, Qt::Key_Escape);
    EXPECT_FALSE(form.Memo1->Finding());
    QApplication::processEvents();

    PressKey(form.Memo1, Qt::Key_F3);
    ASSERT_TRUE(form.Memo1->Finding());
    form.Memo1->SendScintilla(QsciScintillaBase::SCI_INSERTTEXT, 0UL, "x");
    EXPECT_FALSE(form.Memo1->Finding());
    QApplication::processEvents();
  });
  EXPECT_TRUE(boxes.empty());
  const auto [start, end] = Selection(form.Memo1);
  EXPECT_EQ(start, end);
}

// Any case, Cyrillic too, in a small text found at once by the key; F3 from the cursor on.
TEST_F(WindowTest, FindsInAnyCaseFromTheCursorOn) {
  form.Memo1->setText(QStringLiteral(u"Рампа, стена, РАМПА"));
  form.Memo1->setCursorPosition(0, 0);
  FindWithKeys(form.Memo1, QStringLiteral(u"рампа"));
  EXPECT_FALSE(form.Memo1->Finding());
  EXPECT_EQ(form.Memo1->selectedText(), QStringLiteral(u"Рампа"));
  PressKey(form.Memo1, Qt::Key_F3);
  EXPECT_EQ(form.Memo1->selectedText(), QStringLiteral(u"РАМПА"));
  PressKey(form.Memo1, Qt::Key_F3);
  EXPECT_EQ(form.Memo1->selectedText(), QStringLiteral(u"Рампа"));
  int line = 0, index = 0;
  form.Memo1->getCursorPosition(&line, &index);
  EXPECT_EQ(index, 5);
}

}  // namespace
}  // namespace zerft::testing
