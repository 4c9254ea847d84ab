#pragma once
// What the window tests share: a file chooser that needs no dialog, a watcher that reads and
// closes the message boxes that an action opens, and small fixtures.

#include <Qsci/qsciscintilla.h>

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QInputDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QRect>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <deque>
#include <fstream>
#include <functional>
#include <iterator>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "file_chooser.h"
#include "form1.h"
#include "memo_box.h"
#include "race_layout.h"

// A failing comparison of two Qt strings shows their text, not their UTF-16 code units.
inline void PrintTo(const QString& text, std::ostream* out) { *out << text.toStdString(); }

namespace zerft::testing {

// Answers the dialogs from a script of choices and records what each dialog was opened with.
class FakeChooser : public FileChooser {
 public:
  std::optional<FileChoice> Choose(QFileDialog& dialog, const FileChoice& previous) override {
    dialogs.push_back(&dialog);
    opened.push_back(previous);
    std::optional<FileChoice> answer;
    if (!answers.empty()) {
      answer.swap(answers.front());
      answers.pop_front();
    }
    return answer;
  }

  std::deque<std::optional<FileChoice>> answers;
  std::vector<QFileDialog*> dialogs;
  std::vector<FileChoice> opened;
};

// A message box as the user saw it.
struct SeenBox {
  QString title;
  QString text;
  QMessageBox::Icon icon;
  QWidget* parent;
  bool applicationModal;
  QString detailedText;
  QStringList buttons;  // the captions of its buttons, in the order of the box
};

// Runs `action`, pressing OK on every message box that it opens, and gives the boxes seen.
inline std::vector<SeenBox> BoxesShownBy(const std::function<void()>& action) {
  std::vector<SeenBox> seen;
  QTimer closer;
  closer.setInterval(5);
  QObject::connect(&closer, &QTimer::timeout, [&seen] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      QStringList buttons;
      for (const QAbstractButton* button : box->buttons()) buttons << button->text();
      seen.push_back({box->windowTitle(), box->text(), box->icon(), box->parentWidget(),
                      box->windowModality() == Qt::ApplicationModal, box->detailedText(), buttons});
      box->button(QMessageBox::Ok)->click();
    }
  });
  closer.start();
  action();
  return seen;
}

// A key pressed in `box`, as the user presses it.
inline void PressKey(QWidget* box, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  box->setFocus();
  QKeyEvent press(QEvent::KeyPress, key, modifiers);
  QApplication::sendEvent(box, &press);
}

// Ctrl+F as the user gives it: the key, then `text` typed into the dialog it opens.
inline void FindWithKeys(MemoBox* box, const QString& text) {
  QTimer::singleShot(0, [text] {
    auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    dialog->setTextValue(text);
    dialog->accept();
  });
  PressKey(box, Qt::Key_F, Qt::ControlModifier);
}

// Lets the event loop run until the search of `box` has ended; false when it has not ended after
// a minute.
inline bool WaitWhileFinding(const MemoBox* box) {
  QElapsedTimer waited;
  waited.start();
  while (box->Finding() && waited.elapsed() < 60000) QApplication::processEvents();
  return !box->Finding();
}

// Edits the box and takes the edit back: its text is the same, but it is now the user's.
inline void TouchBox(QsciScintilla* box) {
  box->SendScintilla(QsciScintillaBase::SCI_INSERTTEXT, 0UL, "x");
  box->SendScintilla(QsciScintillaBase::SCI_DELETERANGE, 0UL, 1L);
}

// The text that the box shows, zero bytes included.
inline QString RawText(const QsciScintilla* box) {
  const auto length = box->SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
  if (length == 0) return {};
  const auto* text = static_cast<const char*>(
      box->SendScintillaPtrResult(QsciScintillaBase::SCI_GETCHARACTERPOINTER));
  return QString::fromUtf8(text, length);
}

// A control, the widget that holds it and its place there, in pixels of the 96 dpi layout.
struct PlacedControl {
  QWidget* widget;
  QWidget* parent;
  QRect place;
};

// Whether the caption of `form` is the time that a run took, "N ms".
inline bool ShowsRunTime(const QWidget& form) {
  static const QRegularExpression runTime(QStringLiteral("^[0-9]+ ms$"));
  return runTime.match(form.windowTitle()).hasMatch();
}

inline std::string ReadFile(const QString& path) {
  std::ifstream in(path.toStdString(), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteFile(const QString& path, const std::string& bytes) {
  std::ofstream(path.toStdString(), std::ios::binary) << bytes;
}

// Race maps and their object blocks in the layout that the map writer produces.
using race::ObjectBlock;
using race::RaceMap;

// The window with a fake chooser and a scratch folder.
class WindowTest : public ::testing::Test {
 protected:
  WindowTest() {
    auto fake = std::make_unique<FakeChooser>();
    chooser = fake.get();
    form.SetFileChooser(std::move(fake));
  }

  QString Path(const QString& name) const { return dir.filePath(name); }

  void Load(const QString& path) {
    chooser->answers.push_back(FileChoice{path, {}});
    form.Button4Click();
  }
  void Save(const QString& path) {
    chooser->answers.push_back(FileChoice{path, {}});
    form.Button5Click();
  }

  QTemporaryDir dir;
  TForm1 form;
  FakeChooser* chooser = nullptr;
};

}  // namespace zerft::testing
