// The window: its initial state, the conversions from its buttons, the locking of its controls
// during a run, and the error box.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>

#include <new>

#include "app_error.h"
#include "error_box.h"
#include "errors.h"
#include "file_error.h"
#include "qt_text.h"
#include "window_support.h"

namespace zerft::testing {
namespace {

const std::string kObject1 = ObjectBlock("object(1)", "249.5 -16.25 13.3", "0.5 0 1.570796", "971");
const std::string kObject2 = ObjectBlock("object(2)", "10 20 30", "0 0 0", "980");
const std::string kRow1 = "971,249.5,-16.25,13.3,90.000328,0.000000,28.648001";
const std::string kRow2 = "980,10,20,30,0.000000,0.000000,0.000000";

TEST_F(WindowTest, StartsEmptyWithTheFirstOptionsAndTheProgramTitle) {
  form.show();
  form.activateWindow();
  QApplication::processEvents();

  EXPECT_EQ(RawText(form.Memo1), "");
  EXPECT_EQ(RawText(form.Memo2), "");
  EXPECT_TRUE(form.obj1->isChecked());
  EXPECT_TRUE(form.RadioButton2->isChecked());
  EXPECT_FALSE(form.RadioButton1->isChecked());
  EXPECT_EQ(form.bar1->value(), 0);
  EXPECT_EQ(form.bar1->minimum(), 0);
  EXPECT_EQ(form.bar1->maximum(), 100);
  EXPECT_EQ(form.windowTitle(), ProgramTitle());
  EXPECT_EQ(form.focusWidget(), form.Button1);
  // Without a window manager there is no frame: the client area is the outer rectangle.
  EXPECT_EQ(form.frameGeometry(), QRect(195, 193, 930, 714));

  const PlacedControl controls[] = {
      {form.Memo2, &form, {16, 16, 897, 185}},
      {form.Memo1, &form, {16, 216, 897, 385}},
      {form.Button1, &form, {16, 608, 73, 17}},
      {form.obj1, &form, {184, 608, 201, 17}},
      {form.Button2, &form, {88, 608, 73, 17}},
      {form.Button3, &form, {856, 608, 49, 25}},
      {form.bar1, &form, {392, 608, 409, 17}},
      {form.Button4, &form, {16, 624, 73, 17}},
      {form.Button5, &form, {88, 624, 73, 17}},
      {form.GroupBox1, &form, {184, 632, 313, 41}},
      {form.RadioButton1, form.GroupBox1, {8, 16, 65, 17}},
      {form.RadioButton2, form.GroupBox1, {136, 16, 89, 17}},
      // The third way, under Load, where it moves none of the form's own controls.
      {form.Button6, &form, {16, 640, 73, 17}},
  };
  for (const PlacedControl& c : controls) {
    EXPECT_EQ(c.widget->parentWidget(), c.parent) << c.widget->metaObject()->className();
    EXPECT_EQ(c.widget->geometry(), c.place) << c.widget->metaObject()->className();
  }
  EXPECT_EQ(form.Label1->pos(), QPoint(24, 0));
  EXPECT_EQ(form.Label2->pos(), QPoint(24, 200));

  // The tab order as the focus chain walks it, among the controls that take the focus.
  const std::vector<QWidget*> order = {
      form.Button1,      form.obj1,         form.Button2, form.Button3, form.Button4, form.Button5,
      form.RadioButton1, form.RadioButton2, form.Button6, form.Memo1,   form.Memo2};
  std::vector<QWidget*> walked;
  for (QWidget* w = form.Button1; walked.size() < order.size(); w = w->nextInFocusChain()) {
    if (std::find(order.begin(), order.end(), w) != order.end()) walked.push_back(w);
  }
  EXPECT_EQ(walked, order);
}

// The room that a control leaves for its caption, as its style lays it out.
QRect CaptionRoom(QWidget* control) {
  QStyle* style = control->style();
  if (auto* button = qobject_cast<QAbstractButton*>(control)) {
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    const QStyle::SubElement contents =
        qobject_cast<QCheckBox*>(button)      ? QStyle::SE_CheckBoxContents
        : qobject_cast<QRadioButton*>(button) ? QStyle::SE_RadioButtonContents
                                              : QStyle::SE_PushButtonContents;
    return style->subElementRect(contents, &option, button);
  }
  if (auto* group = qobject_cast<QGroupBox*>(control)) {
    // The title's room runs from where the style sets it to the box's right edge.
    QStyleOptionGroupBox option;
    option.initFrom(group);
    option.text = group->title();
    option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
    const QRect label =
        style->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, group);
    return {label.topLeft(), QPoint(group->rect().right(), label.bottom())};
  }
  return control->rect();
}

TEST_F(WindowTest, EveryCaptionFitsItsControl) {
  ASSERT_TRUE(QFileInfo::exists(QString::fromUtf8(kStandInFontFile)))
      << kStandInFontFile << " is missing: scripts/install-deps brings it (fonts-wine)";
  form.show();
  QApplication::processEvents();
  struct Caption {
    QWidget* control;
    QString text;
  };
  const Caption captions[] = {
      {form.Label1, form.Label1->text()},
      {form.Label2, form.Label2->text()},
      {form.Button1, form.Button1->text()},
      {form.Button2, form.Button2->text()},
      {form.Button3, form.Button3->text()},
      {form.Button4, form.Button4->text()},
      {form.Button5, form.Button5->text()},
      {form.Button6, form.Button6->text()},
      {form.obj1, form.obj1->text()},
      {form.RadioButton1, form.RadioButton1->text()},
      {form.RadioButton2, form.RadioButton2->text()},
      {form.GroupBox1, form.GroupBox1->title()},
      {form.RadioButton3, form.RadioButton3->text()},
      {form.RadioButton4, form.RadioButton4->text()},
      {form.RadioButton5, form.RadioButton5->text()},
      {form.GroupBox2, form.GroupBox2->title()},
      {form.GroupBox3, form.GroupBox3->title()},
  };
  for (const Caption& c : captions) {
    const int width = c.control->fontMetrics().horizontalAdvance(c.text);
    EXPECT_LE(width, CaptionRoom(c.control).width())
        << c.text.toStdString() << " in " << c.control->font().family().toStdString();
  }
}

TEST_F(WindowTest, RadioButtonsExcludeEachOtherAndCannotBeUnchecked) {
  form.RadioButton1->click();
  EXPECT_TRUE(form.RadioButton1->isChecked());
  EXPECT_FALSE(form.RadioButton2->isChecked());
  form.RadioButton1->click();
  EXPECT_TRUE(form.RadioButton1->isChecked());
  form.RadioButton2->click();
  EXPECT_FALSE(form.RadioButton1->isChecked());
}

struct ConversionCase {
  const char* name;
  bool mapToSamp;
  bool xObjects;
  bool comments;
  std::string input;
  std::string output;
};

class ConversionFromButtons : public WindowTest,
                              public ::testing::WithParamInterface<ConversionCase> {};

TEST_P(ConversionFromButtons, ShowsTheOutputTheTimeAndFullProgress) {
  const ConversionCase& c = GetParam();
  form.Memo2->setText(QString::fromLatin1(c.input));
  form.Memo1->setText(QStringLiteral("the output of an earlier run"));
  if (c.xObjects) form.RadioButton1->click();
  form.obj1->setChecked(c.comments);

  const auto boxes = BoxesShownBy([&] { (c.mapToSamp ? form.Button1 : form.Button2)->click(); });

  EXPECT_TRUE(boxes.empty());
  EXPECT_EQ(form.OutputBytes(), c.output);
  EXPECT_EQ(RawText(form.Memo1), DecodeCp1251(c.output));
  EXPECT_TRUE(ShowsRunTime(form)) << form.windowTitle().toStdString();
  EXPECT_EQ(form.bar1->value(), 100);
}

INSTANTIATE_TEST_SUITE_P(
    , ConversionFromButtons,
    ::testing::Values(
        ConversionCase{"MapToCreateObjectWithNames", true, false, true, RaceMap(kObject1),
                       "CreateObject(" + kRow1 + ");//object(1)\r\n"},
        ConversionCase{
            "MapToXObjectsWithoutNames", true, true, false, RaceMap(kObject1 + kObject2),
            "new Objects[][object_info] = {\r\n  {" + kRow1 + "},\r\n  {" + kRow2 + "}\r\n};\r\n"},
        ConversionCase{
            "CreateObjectToMap", false, false, true, "CreateObject(980,10,20,30,0.0,0.0,0.0);\r\n",
            RaceMap(ObjectBlock("object(1)", "10 20 30", "0.000000 0.000000 0.000000", "980"))},
        ConversionCase{
            "XObjectsToMap", false, true, false,
            "new Objects[][object_info] = {\r\n  {980,10,20,30,0,0,90}\r\n};\r\n",
            RaceMap(ObjectBlock("object(1)", "10 20 30", "1.570790 0.000000 0.000000", "980"))}),
    [](const auto& info) { return std::string(info.param.name); });

// Records the controls' states from inside the run, at every progress step the core reports.
class ProbingForm : public TForm1 {
 public:
  // The final 100 comes after UnlockControls; every step of the scan comes before it.
  void SetProgress(int percent) override {
    if (percent < 100) Record();
    TForm1::SetProgress(percent);
  }
  void Record() {
    std::vector<bool> enabled;
    for (QWidget* w : Locked()) enabled.push_back(w->isEnabled());
    lockedDuringRun.push_back(enabled);
    stayedEnabled = stayedEnabled && obj1->isEnabled() && Memo1->isEnabled() &&
                    Memo2->isEnabled() && bar1->isEnabled() && GroupBox1->isEnabled();
    enabled.clear();
    for (QWidget* w : NewChoices()) enabled.push_back(w->isEnabled());
    newChoicesDuringRun.push_back(enabled);
    groupsStayedEnabled = groupsStayedEnabled && GroupBox2->isEnabled() && GroupBox3->isEnabled();
    thirdWayLocked = thirdWayLocked && !Button6->isEnabled();
  }
  std::vector<QWidget*> Locked() const {
    return {RadioButton1, RadioButton2, Button1, Button2, Button3, Button4, Button5};
  }
  // The choices of editor maps, locked after the seven.
  std::vector<QWidget*> NewChoices() const { return {RadioButton3, RadioButton4, RadioButton5}; }

  std::vector<std::vector<bool>> lockedDuringRun;
  bool stayedEnabled = true;
  std::vector<std::vector<bool>> newChoicesDuringRun;
  bool groupsStayedEnabled = true;
  bool thirdWayLocked = true;  // SAMPtoSAMP was disabled at every step
};

struct LockCase {
  const char* name;
  bool mapToSamp;
  std::string input;
  bool fails;
  bool editorMap = false;  // SAMPtoMTA with MTA:SA checked
};

class LockDuringRun : public ::testing::TestWithParam<LockCase> {};

TEST_P(LockDuringRun, DisablesTheSevenControlsForTheRunOnly) {
  const LockCase& c = GetParam();
  ProbingForm form;
  form.Memo2->setText(QString::fromLatin1(c.input));
  if (c.editorMap) form.RadioButton5->click();

  const auto boxes = BoxesShownBy([&] { (c.mapToSamp ? form.Button1 : form.Button2)->click(); });

  EXPECT_EQ(boxes.size(), c.fails ? 1u : 0u);
  ASSERT_FALSE(form.lockedDuringRun.empty());
  for (const auto& states : form.lockedDuringRun) {
    EXPECT_EQ(states, std::vector<bool>(7, false));
  }
  EXPECT_TRUE(form.stayedEnabled);
  for (QWidget* w : form.Locked()) EXPECT_TRUE(w->isEnabled());
}

TEST_P(LockDuringRun, DisablesTheChoicesOfEditorMapsAsWell) {
  const LockCase& c = GetParam();
  ProbingForm form;
  form.Memo2->setText(QString::fromLatin1(c.input));
  if (c.editorMap) form.RadioButton5->click();

  BoxesShownBy([&] { (c.mapToSamp ? form.Button1 : form.Button2)->click(); });

  ASSERT_FALSE(form.newChoicesDuringRun.empty());
  for (const auto& states : form.newChoicesDuringRun) {
    EXPECT_EQ(states, std::vector<bool>(3, false));
  }
  EXPECT_TRUE(form.groupsStayedEnabled);
  for (QWidget* w : form.NewChoices()) EXPECT_TRUE(w->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(
    , LockDuringRun,
    ::testing::Values(LockCase{"MapToSamp", true, RaceMap(kObject1), false},
                      LockCase{"SampToMap", false, "CreateObject(1,2,3,4,5,6,7);\r\n", false},
                      LockCase{"MapCutOffInAnObject", true,
                               RaceMap(kObject1) + "  <object name=\"x\">\r\n    <posi", true},
                      LockCase{"ScriptEndingInAMarker", false, "xxxCrea", true},
                      LockCase{"EditorMapToSamp", true,
                               "<map>\r\n<object model=\"1\" posX=\"1\" posY=\"2\" "
                               "posZ=\"3\"/>\r\n</map>\r\n",
                               false},
                      LockCase{"EditorMapWithAProblem", true,
                               "<map>\r\n<object model=\"1\" posX=\"1\"/>\r\n</map>\r\n", true},
                      LockCase{"EditorMapThatIsNoXml", true,
                               "<map>\r\n<object model=\"1\" posX=\"1\">\r\n", true},
                      LockCase{"SampToEditorMap", false, "CreateObject(1,2,3,4,5,6,7);\r\n", false,
                               true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WindowTest, RangeErrorShowsTheErrorBoxKeepsTheLinesAndTheWindowGoesOn) {
  form.Memo2->setText(QString::fromLatin1(RaceMap(kObject1)));
  form.Button1->click();
  const QString timeCaption = form.windowTitle();
  ASSERT_NE(timeCaption, ProgramTitle());

  const std::string cutOff = RaceMap(kObject1) + "  <object name=\"late\">\r\n    <pos";
  form.Memo2->setText(QString::fromLatin1(cutOff));
  const auto boxes = BoxesShownBy([&] { form.Button1->click(); });

  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, QStringLiteral(u"Ошибка проверки диапазона."));
  EXPECT_EQ(boxes[0].title, ProgramTitle());
  EXPECT_EQ(boxes[0].icon, QMessageBox::Critical);
  EXPECT_EQ(boxes[0].parent, &form);
  EXPECT_TRUE(boxes[0].applicationModal);
  EXPECT_EQ(form.OutputBytes(), "CreateObject(" + kRow1 + ");//object(1)\r\n");
  EXPECT_EQ(form.windowTitle(), timeCaption);

  form.Memo2->setText(QString::fromLatin1(RaceMap(kObject2)));
  EXPECT_TRUE(BoxesShownBy([&] { form.Button1->click(); }).empty());
  EXPECT_EQ(form.OutputBytes(), "CreateObject(" + kRow2 + ");//object(2)\r\n");
}

// An output that would pass what Memo1 can hold ends the run at the line that would pass it;
// a line that fills the box exactly is still taken.
TEST(MemoCapacity, OutputPastItEndsTheRunAndTheWindowGoesOn) {
  const std::string line1 = "CreateObject(" + kRow1 + ");//object(1)\r\n";
  const std::string line2 = "CreateObject(" + kRow2 + ");//object(2)\r\n";
  ASSERT_LT(line2.size(), line1.size());
  ProbingForm probed;
  probed.SetMemoCapacity(line1.size());
  probed.Memo2->setText(QString::fromLatin1(RaceMap(kObject1 + kObject2)));

  const auto boxes = BoxesShownBy([&] { probed.Button1->click(); });

  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, QStringLiteral(u"Текст не помещается в поле."));
  EXPECT_EQ(boxes[0].title, ProgramTitle());
  EXPECT_EQ(probed.OutputBytes(), line1);
  for (QWidget* w : probed.Locked()) EXPECT_TRUE(w->isEnabled());
  EXPECT_EQ(probed.windowTitle(), ProgramTitle());  // the run did not end normally

  // The next run starts from an empty output, under the same capacity.
  probed.Memo2->setText(QString::fromLatin1(RaceMap(kObject2)));
  EXPECT_TRUE(BoxesShownBy([&] { probed.Button1->click(); }).empty());
  EXPECT_EQ(probed.OutputBytes(), line2);
  EXPECT_TRUE(ShowsRunTime(probed));
}

TEST_F(WindowTest, ClosingStepDeletesALastRowWiderThanTheBox) {
  const std::string longName = "n" + std::string(3000, 'w');
  form.Memo2->setText(
      QString::fromLatin1(RaceMap(kObject1 + ObjectBlock(longName, "10 20 30", "0 0 0", "980"))));
  form.RadioButton1->click();
  form.show();
  // The wide row wraps over many rows on screen while the run's last line is being replaced.
  form.Button1->click();

  EXPECT_EQ(form.OutputBytes(), "new Objects[][object_info] = {\r\n  {" + kRow1 +
                                    "},//object(1)\r\n  {" + kRow2 + "}\r\n};\r\n");
}

TEST_F(WindowTest, WideOutputLineCountsAsOneLine) {
  form.ClearOutput();
  form.AddOutputLine("first");
  form.AddOutputLine(std::string(5000, 'x') + "\r\nsecond half");
  form.AddOutputLine("");
  EXPECT_EQ(form.OutputLineCount(), 4);
  form.DeleteOutputLine(1);
  EXPECT_EQ(form.OutputLineCount(), 3);
  form.DeleteOutputLine(3);  // out of range: nothing
  form.DeleteOutputLine(-1);
  EXPECT_EQ(form.OutputLineCount(), 3);
  form.DeleteOutputLine(2);
  form.DeleteOutputLine(1);
  EXPECT_EQ(form.OutputLineCount(), 1);
}

TEST_F(WindowTest, CharacterWithoutAByteStopsTheConversionBeforeItStarts) {
  form.Memo2->setText(QString::fromUtf8("CreateObject(1,2,3,4,5,6,7);\nname \xF0\x9F\x98\x80"));
  form.Memo1->setText(QStringLiteral("kept"));

  const auto boxes = BoxesShownBy([&] { form.Button2->click(); });

  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(
      boxes[0].text,
      QString::fromUtf8("Поле ввода, строка 2: у символа U+1f600 \"\xF0\x9F\x98\x80\" нет байта "
                        "в кодовой странице 1251; конвертация не выполнена."));
  EXPECT_EQ(RawText(form.Memo1), "kept");
  EXPECT_EQ(form.windowTitle(), ProgramTitle());
  EXPECT_EQ(form.bar1->value(), 0);
}

TEST_F(WindowTest, AboutBoxIsModalWithItsCaptionAndText) {
  const auto boxes = BoxesShownBy([&] { form.Button3->click(); });
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].title, "Zerft convertor V1.0");
  EXPECT_EQ(boxes[0].icon, QMessageBox::NoIcon);
  EXPECT_TRUE(boxes[0].applicationModal);
  const QStringList lines = boxes[0].text.split(u'\n');
  ASSERT_GE(lines.size(), 4);
  EXPECT_EQ(lines[0], QStringLiteral(
                          u"Программа для конвертирования карт из формат MTA для SAMP и обратно."));
  EXPECT_EQ(lines[2], QStringLiteral(u"ну да ладно. Может еще будет одна версия...если багов "
                                     u"будет много.Но мне и эта норм"));
  EXPECT_FALSE(boxes[0].text.contains(u'\r'));
}

TEST(ErrorBoxText, FollowsThePeriodRuleForEveryKindOfError) {
  struct Case {
    std::exception_ptr error;
    QString text;
  };
  const Case cases[] = {
      {std::make_exception_ptr(ERangeError()), QStringLiteral(u"Ошибка проверки диапазона.")},
      {std::make_exception_ptr(EOverflow()),
       QStringLiteral(u"Переполнение при операции с плавающей точкой.")},
      {std::make_exception_ptr(FileError(FileProblem::kCannotOpen, "/tmp/\xD0\xB0")),
       QStringLiteral(u"Не удается открыть файл /tmp/а.")},
      {std::make_exception_ptr(std::bad_alloc()), QStringLiteral(u"Недостаточно памяти.")},
      {std::make_exception_ptr(ConversionError("ends in a period.")), "ends in a period."},
      {std::make_exception_ptr(ConversionError("\xC8\xEC\xFF")), QStringLiteral(u"Имя.")},
      {std::make_exception_ptr(app::AppError("Cannot open file /tmp/\xD0\xB0")),
       QStringLiteral(u"Cannot open file /tmp/а.")},
      {std::make_exception_ptr(ConversionError("")), ""},
      {std::make_exception_ptr(42), ""},
  };
  for (const Case& c : cases) EXPECT_EQ(ErrorBoxTextFor(c.error), c.text);
}

// SAMPtoSAMP rewrites the script in the SAMP form checked, textures and all, as zerft-convert
// samp2samp does; it locks what the other ways lock, itself among them, for the run only.
TEST(SampToSampButton, WritesTheFormCheckedAndLocksForTheRun) {
  const std::string script =
      "new o = CreateObject(19379, 1.0, 2.0, 3.0, 0.0, 0.0, 90.0);\r\n"
      "SetObjectMaterial(o, 0, 10765, \"airportgnd_sfse\", \"white\", 0xFFFFFFFF);\r\n";
  ProbingForm form;
  form.Memo2->setText(QString::fromLatin1(script));
  form.RadioButton3->click();
  EXPECT_TRUE(BoxesShownBy([&] { form.Button6->click(); }).empty());
  EXPECT_EQ(form.OutputBytes(),
            "new tmpobjid;\r\n"
            "tmpobjid = CreateDynamicObject(19379, 1.0, 2.0, 3.0, 0.0, 0.0, 90.0, -1, -1);\r\n"
            "SetDynamicObjectMaterial(tmpobjid, 0, 10765, \"airportgnd_sfse\", \"white\", "
            "0xFFFFFFFF);\r\n");
  EXPECT_EQ(form.bar1->value(), 100);
  ASSERT_FALSE(form.lockedDuringRun.empty());
  for (const auto& states : form.lockedDuringRun) EXPECT_EQ(states, std::vector<bool>(7, false));
  EXPECT_TRUE(form.thirdWayLocked);
  EXPECT_TRUE(form.Button6->isEnabled());
  // The map form chosen has no say in it.
  EXPECT_TRUE(form.RadioButton4->isChecked());

  // A map is no script: the problems box says so, in the window's words.
  form.Memo2->setText(QString::fromLatin1(RaceMap(kObject1)));
  const auto boxes = BoxesShownBy([&] { form.Button6->click(); });
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_TRUE(boxes[0].text.contains(QStringLiteral("MTAtoSAMP"))) << boxes[0].text.toStdString();
}

}  // namespace
}  // namespace zerft::testing
