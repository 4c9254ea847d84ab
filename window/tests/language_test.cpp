// One language: every message of the window is Russian, and so are Qt's own texts in its boxes
// and dialogs; the captions of the controls stay as they are.

#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QInputDialog>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>

#include "error_box.h"
#include "qt_text.h"
#include "window_support.h"

namespace zerft::testing {
namespace {

// Whether `text` begins with a Cyrillic word: a Russian sentence, not an English one.
bool BeginsInRussian(const QString& text) {
  return !text.isEmpty() && text[0].script() == QChar::Script_Cyrillic;
}

// Each way that the window speaks to its user in its own words, from a refusal to a file that
// cannot be read: each box says its message in Russian, under the program's title, with Qt's own
// button ("OK" in Qt's Russian as well).
TEST_F(WindowTest, EveryMessageOfTheWindowIsRussian) {
  const struct {
    const char* name;
    std::function<void()> action;
  } actions[] = {
      {"refusal",
       [&] {
         form.RadioButton3->click();
         form.Memo2->setText(QStringLiteral("CreateDynamicObject(1, 2, 3, 4, 0, 0, 0);"));
         form.Button2->click();
       }},
      {"nothing found",
       [&] {
         form.RadioButton2->click();
         form.Memo2->setText(QStringLiteral("hello"));
         form.Button1->click();
       }},
      {"range check error",
       [&] {
         form.Memo2->setText(QStringLiteral("<map>\n  <object name=\"a\">\n    <pos"));
         form.Button1->click();
       }},
      {"character without a byte",
       [&] {
         form.Memo2->setText(QString::fromUtf8("CreateObject(1,2,3,4,5,6,7); \xE2\x82\xB4"));
         form.Button2->click();
       }},
      {"file that cannot be opened", [&] { Load(Path("missing.map")); }},
      {"file that cannot be created", [&] { Save(Path("missing/out.txt")); }},
      {"text past the memo capacity",
       [&] {
         WriteFile(Path("big.map"), std::string(64, 'x'));
         form.SetMemoCapacity(16);
         Load(Path("big.map"));
       }},
  };
  for (const auto& a : actions) {
    const auto boxes = BoxesShownBy(a.action);
    ASSERT_FALSE(boxes.empty()) << a.name;
    const SeenBox& box = boxes.back();
    EXPECT_TRUE(BeginsInRussian(box.text)) << a.name << ": " << box.text.toStdString();
    EXPECT_EQ(box.title, ProgramTitle()) << a.name;
    EXPECT_TRUE(box.buttons.contains("OK")) << a.name;
  }
}

// The problems that the core words itself stay its own (English, naming the map's elements), in
// a box whose line of their count is Russian.
TEST_F(WindowTest, ProblemsBoxCountsInRussianBesideTheCoresOwnWords) {
  QString map = QStringLiteral("<map>\n<object id=\"a\" model=\"1\" posX=\"1\"/>\n");
  for (int i = 0; i < 20; ++i) map += QStringLiteral("<object model=\"1\"/>\n");
  form.Memo2->setText(map + QStringLiteral("</map>\n"));
  const auto boxes = BoxesShownBy([&] { form.Button1->click(); });
  ASSERT_EQ(boxes.size(), 1u);
  const QStringList lines = boxes[0].text.split(u'\n');
  ASSERT_EQ(lines.size(), 21);
  EXPECT_EQ(lines[0], "line 2: object \"a\": no posY.");
  EXPECT_EQ(lines[20], QStringLiteral(u"Всего проблем: 21, показаны первые 20."));
  EXPECT_EQ(boxes[0].detailedText.split(u'\n').size(), 21);
  EXPECT_TRUE(boxes[0].buttons.contains(QStringLiteral(u"Показать подробности...")))
      << boxes[0].buttons.join(", ").toStdString();
}

// Qt's own texts come from its Russian translations: the Find box's buttons and the file
// dialogs' labels and buttons. A missing translation leaves them English.
TEST_F(WindowTest, QtsOwnDialogsSpeakRussian) {
  ASSERT_EQ(QApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral(u"Отмена"))
      << "Qt's Russian translations are missing: scripts/install-deps brings them "
         "(qt6-translations-l10n)";

  QStringList findBox;
  QTimer::singleShot(0, [&findBox] {
    auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    findBox << dialog->windowTitle() << dialog->labelText();
    for (const auto* buttons : dialog->findChildren<QDialogButtonBox*>()) {
      for (const QAbstractButton* button : buttons->buttons()) findBox << button->text();
    }
    dialog->reject();
  });
  form.Memo1->setFocus();
  QKeyEvent press(QEvent::KeyPress, Qt::Key_F, Qt::ControlModifier);
  QApplication::sendEvent(form.Memo1, &press);
  EXPECT_EQ(findBox, (QStringList{QStringLiteral(u"Найти"), QStringLiteral(u"Текст:"), "OK",
                                  QStringLiteral(u"Отмена")}));

  // The dialogs as Qt draws them itself, where the desktop offers none of its own.
  for (QFileDialog* dialog : {form.OpenDialog1(), form.SaveDialog1()}) {
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->show();
    QApplication::processEvents();
    EXPECT_EQ(dialog->labelText(QFileDialog::FileName), QStringLiteral(u"&Имя файла:"));
    EXPECT_EQ(dialog->labelText(QFileDialog::FileType), QStringLiteral(u"Типы файлов:"));
    EXPECT_EQ(dialog->labelText(QFileDialog::Reject), QStringLiteral(u"Отмена"));
    dialog->hide();
  }
  EXPECT_EQ(form.OpenDialog1()->labelText(QFileDialog::Accept), QStringLiteral(u"&Открыть"));
  EXPECT_EQ(form.SaveDialog1()->labelText(QFileDialog::Accept), QStringLiteral(u"&Сохранить"));
}

}  // namespace
}  // namespace zerft::testing
