// The window's choices of editor maps: the streamer's call among the SAMP forms and the map form,
// where they stand, what the conversions make of them, and the box of a run's problems.

#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

#include "error_box.h"
#include "qt_text.h"
#include "window_support.h"

namespace zerft::testing {
namespace {

// "стена" in UTF-8, as an editor map holds it.
const std::string kWall = "\xD1\x81\xD1\x82\xD0\xB5\xD0\xBD\xD0\xB0";

std::string EditorMap(const std::string& elements) {
  return "<map edf:definitions=\"editor_main\">\r\n" + elements + "</map>\r\n";
}

const std::string kEditorObject = "    <object id=\"" + kWall +
                                  "\" model=\"1337\" posX=\"1\" posY=\"2.5\" posZ=\"3\" "
                                  "rotZ=\"90\" dimension=\"2\" scale=\"2\"/>\r\n";
const std::string kObjectArguments = "1337, 1.0, 2.5, 3.0, 0.0, 0.0, 90.0";
const std::string kRaceObject = ObjectBlock("object(1)", "1 2 3", "0 0 0", "971");
const std::string kRaceRow = "971,1,2,3,0.000000,0.000000,0.000000";
const std::string kEditorMapOfTheCall = EditorMap(
    "    <object id=\"wall\" breakable=\"true\" interior=\"0\" collisions=\"true\" "
    "alpha=\"255\" doublesided=\"false\" model=\"1337\" scale=\"1\" dimension=\"2\" "
    "posX=\"1.0\" posY=\"2.5\" posZ=\"3.0\" rotX=\"0.0\" rotY=\"0.0\" "
    "rotZ=\"90.0\"></object>\r\n");

// The input box holding `bytes` as the user sees them, typed in: as UTF-8 where they are UTF-8
// with a multi-byte sequence, else one character a byte of code page 1251.
void SetInput(TForm1& form, const std::string& bytes) { form.Memo2->setText(ShownText(bytes)); }

TEST_F(WindowTest, NewChoicesStartAtTheRaceFormInTheStripBesideGroupBox1) {
  EXPECT_FALSE(form.RadioButton3->isChecked());
  EXPECT_TRUE(form.RadioButton4->isChecked());
  EXPECT_FALSE(form.RadioButton5->isChecked());
  EXPECT_EQ(form.GroupBox2->title(), QStringLiteral(u"SAMP (стример)"));
  EXPECT_EQ(form.GroupBox3->title(), QStringLiteral(u"MTA (формат карты)"));
  EXPECT_EQ(form.RadioButton3->text(), "CreateDynamicObject");
  EXPECT_EQ(form.RadioButton4->text(), "race 1.0");
  EXPECT_EQ(form.RadioButton5->text(), "MTA:SA");

  const PlacedControl controls[] = {
      {form.GroupBox2, &form, {504, 632, 169, 41}},
      {form.RadioButton3, form.GroupBox2, {8, 16, 153, 17}},
      {form.GroupBox3, &form, {680, 632, 168, 41}},
      {form.RadioButton4, form.GroupBox3, {8, 16, 73, 17}},
      {form.RadioButton5, form.GroupBox3, {88, 16, 73, 17}},
  };
  const QRect strip(QPoint(504, 630), QPoint(848, 675));
  for (const PlacedControl& c : controls) {
    EXPECT_EQ(c.widget->parentWidget(), c.parent) << c.widget->objectName().toStdString();
    EXPECT_EQ(c.widget->geometry(), c.place) << c.place.x();
    const QRect onForm(c.widget->mapTo(&form, QPoint(0, 0)), c.widget->size());
    EXPECT_TRUE(strip.contains(onForm)) << c.place.x();
  }

  // After the race window's controls in tab order, left to right, before the boxes.
  const std::vector<QWidget*> order = {form.RadioButton2, form.RadioButton3, form.RadioButton4,
                                       form.RadioButton5, form.Memo1};
  std::vector<QWidget*> walked;
  for (QWidget* w = form.RadioButton2; walked.size() < order.size(); w = w->nextInFocusChain()) {
    if (std::find(order.begin(), order.end(), w) != order.end()) walked.push_back(w);
  }
  EXPECT_EQ(walked, order);
}

// The three SAMP forms exclude each other across their two group boxes; so do the map forms.
TEST_F(WindowTest, EachChoiceHasOneCheckedButton) {
  const struct {
    QRadioButton* clicked;
    std::vector<bool> checked;  // RadioButton1 to RadioButton5
  } steps[] = {
      {form.RadioButton3, {false, false, true, true, false}},
      {form.RadioButton3, {false, false, true, true, false}},
      {form.RadioButton1, {true, false, false, true, false}},
      {form.RadioButton5, {true, false, false, false, true}},
      {form.RadioButton3, {false, false, true, false, true}},
      {form.RadioButton2, {false, true, false, false, true}},
      {form.RadioButton4, {false, true, false, true, false}},
  };
  for (const auto& step : steps) {
    step.clicked->click();
    const std::vector<bool> checked = {
        form.RadioButton1->isChecked(), form.RadioButton2->isChecked(),
        form.RadioButton3->isChecked(), form.RadioButton4->isChecked(),
        form.RadioButton5->isChecked()};
    EXPECT_EQ(checked, step.checked) << step.clicked->text().toStdString();
  }
}

struct EditorCase {
  const char* name;
  bool mapToSamp;
  QRadioButton* TForm1::*sampForm;
  QRadioButton* TForm1::*mapForm;  // checked before the run
  bool comments;
  std::string input;
  std::string output;
  QRadioButton* TForm1::*mapFormAfter;
};

class EditorConversionFromButtons : public WindowTest,
                                    public ::testing::WithParamInterface<EditorCase> {};

TEST_P(EditorConversionFromButtons, ShowsTheOutputTheMapFormTheTimeAndFullProgress) {
  const EditorCase& c = GetParam();
  SetInput(form, c.input);
  (form.*c.sampForm)->click();
  (form.*c.mapForm)->click();
  form.obj1->setChecked(c.comments);

  const auto boxes = BoxesShownBy([&] { (c.mapToSamp ? form.Button1 : form.Button2)->click(); });

  EXPECT_TRUE(boxes.empty()) << (boxes.empty() ? "" : boxes[0].text.toStdString());
  EXPECT_EQ(form.OutputBytes(), c.output);
  EXPECT_TRUE((form.*c.mapFormAfter)->isChecked());
  EXPECT_TRUE((form.*c.sampForm)->isChecked());
  EXPECT_TRUE(ShowsRunTime(form)) << form.windowTitle().toStdString();
  EXPECT_EQ(form.bar1->value(), 100);
}

INSTANTIATE_TEST_SUITE_P(
    , EditorConversionFromButtons,
    ::testing::Values(
        // MTAtoSAMP follows the map it is given, and checks the form it read.
        EditorCase{
            "EditorMapToCreateObjectChecksMtaSa", true, &TForm1::RadioButton2,
            &TForm1::RadioButton4, true, EditorMap(kEditorObject),
            "CreateObject(" + kObjectArguments + "); // " + kWall + " dimension=2 scale=2\r\n",
            &TForm1::RadioButton5},
        EditorCase{"EditorMapToXObjectsWithoutComments", true, &TForm1::RadioButton1,
                   &TForm1::RadioButton4, false, EditorMap(kEditorObject),
                   "new Objects[][object_info] = {\r\n  {" + kObjectArguments + "}\r\n};\r\n",
                   &TForm1::RadioButton5},
        EditorCase{
            "EditorMapToCreateDynamicObject", true, &TForm1::RadioButton3, &TForm1::RadioButton5,
            true, EditorMap(kEditorObject),
            "CreateDynamicObject(" + kObjectArguments + ", 2, 0); // " + kWall + " scale=2\r\n",
            &TForm1::RadioButton5},
        EditorCase{"RaceMapToCreateDynamicObjectChecksRace", true, &TForm1::RadioButton3,
                   &TForm1::RadioButton5, true, RaceMap(kRaceObject),
                   "CreateDynamicObject(" + kRaceRow + ");//object(1)\r\n", &TForm1::RadioButton4},
        // SAMPtoMTA writes the checked form, and reads every call into an editor map.
        EditorCase{"CreateDynamicObjectToMtaSaMap", false, &TForm1::RadioButton3,
                   &TForm1::RadioButton5, true,
                   "CreateDynamicObject(1337, 1.0, 2.5, 3.0, 0.0, 0.0, 90.0, 2, 0); // wall\r\n",
                   kEditorMapOfTheCall, &TForm1::RadioButton5},
        EditorCase{"CreateObjectToMtaSaMapWithXObjectsChecked", false, &TForm1::RadioButton1,
                   &TForm1::RadioButton5, true,
                   "x = CreateObject(1337, 1.0, 2.5, 3.0, 0.0, 0.0, 90.0); // wall dimension=2\r\n",
                   kEditorMapOfTheCall, &TForm1::RadioButton5},
        EditorCase{"CreateObjectToRaceMap", false, &TForm1::RadioButton2, &TForm1::RadioButton4,
                   true, "CreateObject(971,1,2,3,0,0,0);\r\n",
                   RaceMap(ObjectBlock("object(1)", "1 2 3", "0.000000 0.000000 0.000000", "971")),
                   &TForm1::RadioButton4}),
    [](const auto& info) { return std::string(info.param.name); });

// Elements and calls left out: after the run, one box lists them, the lines converted stay.
TEST_F(WindowTest, ProblemsOfARunAreShownInOneBoxAfterIt) {
  SetInput(form, EditorMap("<object id=\"" + kWall + "\" model=\"1\" posX=\"1\" posY=\"2\"/>\r\n" +
                           kEditorObject +
                           "<vehicle id=\"c\" model=\"x\" posX=\"1\" posY=\"2\" posZ=\"3\"/>\r\n"));
  form.obj1->setChecked(false);
  auto boxes = BoxesShownBy([&] { form.Button1->click(); });

  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text,
            QString::fromUtf8("line 2: object \"" + kWall +
                              "\": no posZ.\n"
                              "line 4: vehicle \"c\": model \"x\" is not a number."));
  EXPECT_EQ(boxes[0].title, ProgramTitle());
  EXPECT_EQ(boxes[0].icon, QMessageBox::Warning);
  EXPECT_EQ(boxes[0].parent, &form);
  EXPECT_TRUE(boxes[0].applicationModal);
  EXPECT_EQ(boxes[0].detailedText, "");
  EXPECT_EQ(form.OutputBytes(), "CreateObject(" + kObjectArguments + ");\r\n");
  EXPECT_TRUE(ShowsRunTime(form));

  // A script's own bytes are code page 1251.
  form.RadioButton5->click();
  SetInput(
      form,
      "CreateObject(1, \xCF\xEE\xE7, 2, 3, 0, 0, 0);\r\nCreateObject(2, 1, 2, 3, 0, 0, 0);\r\n");
  boxes = BoxesShownBy([&] { form.Button2->click(); });
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, QStringLiteral(u"line 1: CreateObject: x \"Поз\" is not a number."));
  EXPECT_NE(form.OutputBytes().find("model=\"2\""), std::string::npos);
}

// Values read as their defaults are listed in the same box under their own heading, after the
// elements left out; a run with warnings alone shows them too.
TEST_F(WindowTest, WarningsAreListedUnderTheirOwnHeading) {
  const std::string vehicle =
      "<vehicle id=\"c\" model=\"411\" posX=\"1\" posY=\"2\" posZ=\"3\" paintjob=\"false\"/>\r\n";
  SetInput(form, EditorMap("<object id=\"a\" model=\"1\" posX=\"1\" posY=\"2\"/>\r\n" + vehicle));
  auto boxes = BoxesShownBy([&] { form.Button1->click(); });
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, QString::fromUtf8("line 2: object \"a\": no posZ.\n\nПредупреждения:\n"
                                             "line 3: vehicle \"c\": paintjob \"false\" is not a "
                                             "number; 3 used."));
  EXPECT_EQ(boxes[0].icon, QMessageBox::Warning);

  SetInput(form, EditorMap(vehicle));
  boxes = BoxesShownBy([&] { form.Button1->click(); });
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text,
            QString::fromUtf8("Предупреждения:\nline 2: vehicle \"c\": paintjob \"false\" "
                              "is not a number; 3 used."));
  EXPECT_NE(form.OutputBytes().find("CreateVehicle(411, 1.0, 2.0, 3.0, 0.0, -1, -1, -1); // c"),
            std::string::npos);
}

// A race map run that finds nothing says so in the problems box, naming what the text looks like
// and the button or choice that reads it; elements left out are named there too.
TEST_F(WindowTest, RaceRunThatFindsNothingSaysWhatTheTextLooksLike) {
  struct Case {
    QRadioButton* TForm1::*form;
    bool toSamp;
    std::string input;
    std::string box;
  };
  const Case cases[] = {
      {&TForm1::RadioButton2, true, "CreateObject(1337, 1.0, 2.5, 3.0, 0.0, 0.0, 90.0);\r\n",
       "Объекты карты race не найдены; похоже, это скрипт SAMP: нажмите SAMPtoMTA."},
      {&TForm1::RadioButton2, true, "", "Объекты карты race не найдены; текст пуст."},
      {&TForm1::RadioButton2, false, "  {1337, 1.0, 2.5, 3.0, 0, 0, 90},\r\n",
       "Объекты SAMP не найдены; похоже, это строки xObjects: выберите xObjects."},
      {&TForm1::RadioButton1, false, "CreateObject(1337, 1.0, 2.5, 3.0, 0.0, 0.0, 90.0);\r\n",
       "Объекты SAMP не найдены; похоже, это вызовы CreateObject: выберите CreateObject."},
      {&TForm1::RadioButton2, false, RaceMap(kRaceObject),
       "Объекты SAMP не найдены; похоже, это карта: нажмите MTAtoSAMP."},
      {&TForm1::RadioButton2, false, "RemoveBuildingForPlayer(playerid, 700, 1, 2, 3, 5);\r\n",
       "Объекты SAMP не найдены; похоже, это объекты стримера, транспорт, удаленные здания, "
       "пикапы, актеры или классы игроков: выберите MTA:SA."},
      {&TForm1::RadioButton2, true,
       "<object name=\"o1\">\n\t<position>1 2 3</position>\n</object>\n" + kRaceObject,
       "object \"o1\" (line 1): no rotation."},
  };
  for (const Case& c : cases) {
    (form.*c.form)->click();
    form.RadioButton4->click();
    SetInput(form, c.input);
    const auto boxes = BoxesShownBy([&] { (c.toSamp ? form.Button1 : form.Button2)->click(); });
    ASSERT_EQ(boxes.size(), 1u) << c.input;
    EXPECT_EQ(boxes[0].text, QString::fromUtf8(c.box)) << c.input;
    EXPECT_EQ(boxes[0].icon, QMessageBox::Warning);
    EXPECT_TRUE(ShowsRunTime(form));
  }
  // The element left out beside one converted: the row of that one is in the box.
  EXPECT_EQ(form.OutputBytes(), "CreateObject(" + kRaceRow + ");//object(1)\r\n");
}

// SAMPtoMTA into an MTA:SA map, given a map (of race 1.0 or the editor's, of pickups alone),
// says so in the window's words.
TEST_F(WindowTest, EditorRunThatFindsNothingSaysWhatTheTextLooksLike) {
  const std::string editorMap =
      "<map edf:definitions=\"editor_main\">\r\n    <pickup id=\"p\" type=\"health\" posX=\"1\" "
      "posY=\"2\" posZ=\"3\"></pickup>\r\n</map>\r\n";
  for (const std::string& input : {RaceMap(kRaceObject), editorMap}) {
    form.RadioButton5->click();
    SetInput(form, input);
    const auto boxes = BoxesShownBy([&] { form.Button2->click(); });
    ASSERT_EQ(boxes.size(), 1u) << input;
    EXPECT_EQ(boxes[0].text,
              QString::fromUtf8("Вызовы SAMP не найдены; похоже, это карта: нажмите MTAtoSAMP."))
        << input;
    EXPECT_EQ(boxes[0].icon, QMessageBox::Warning);
  }
}

// Past the problems that the text lists, it tells how many there were, and the details list
// every problem kept.
TEST_F(WindowTest, ManyProblemsListTheFirstAndTheirCount) {
  std::string elements;
  for (int i = 0; i < 25; ++i) elements += "<object model=\"1\"/>\r\n";
  // The first object's posX makes the text an editor map.
  SetInput(form, EditorMap("<object id=\"a\" model=\"1\" posX=\"1\"/>\r\n" + elements));

  const auto boxes = BoxesShownBy([&] { form.Button1->click(); });

  ASSERT_EQ(boxes.size(), 1u);
  const QStringList text = boxes[0].text.split(u'\n');
  ASSERT_EQ(text.size(), 21);
  EXPECT_EQ(text[0], "line 2: object \"a\": no posY.");
  EXPECT_EQ(text[19], "line 21: object: no posX.");
  EXPECT_EQ(text[20], QStringLiteral(u"Всего проблем: 26, показаны первые 20."));
  const QStringList details = boxes[0].detailedText.split(u'\n');
  ASSERT_EQ(details.size(), 26);
  EXPECT_EQ(details[0], text[0]);
  EXPECT_EQ(details[25], "line 27: object: no posX.");
}

// A map that is no XML: the parser's line and message in the error box, the lines before stay.
TEST_F(WindowTest, MapThatIsNoXmlShowsTheErrorBox) {
  SetInput(form, EditorMap(kEditorObject + "    <object id=\"b\">\r\n"));
  const auto boxes = BoxesShownBy([&] { form.Button1->click(); });

  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "line 4: mismatched tag.");
  EXPECT_EQ(boxes[0].icon, QMessageBox::Critical);
  EXPECT_EQ(boxes[0].title, ProgramTitle());
  EXPECT_EQ(form.OutputBytes(),
            "CreateObject(" + kObjectArguments + "); // " + kWall + " dimension=2 scale=2\r\n");
  EXPECT_TRUE(form.RadioButton5->isChecked());
  EXPECT_EQ(form.windowTitle(), ProgramTitle());  // the run did not end normally
  EXPECT_TRUE(form.Button1->isEnabled());
}

// The streamer's calls make no race map: SAMPtoMTA refuses before the run, changing nothing.
TEST_F(WindowTest, CreateDynamicObjectIntoARaceMapIsRefused) {
  form.RadioButton3->click();
  SetInput(form, "CreateDynamicObject(1, 2, 3, 4, 0, 0, 0);\r\n");
  form.Memo1->setText(QStringLiteral("kept"));

  const auto boxes = BoxesShownBy([&] { form.Button2->click(); });

  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text,
            QStringLiteral(u"Карта race 1.0 делается из CreateObject или xObjects, а вызовы "
                           u"CreateDynamicObject становятся картой MTA:SA; конвертация не "
                           u"выполнена."));
  EXPECT_EQ(RawText(form.Memo1), "kept");
  EXPECT_EQ(form.windowTitle(), ProgramTitle());
  EXPECT_EQ(form.bar1->value(), 0);
}

// The UTF-8 of an editor map's ids rides through the boxes a byte a character: Save writes the
// converted bytes exactly, both ways.
TEST_F(WindowTest, SaveWritesTheBytesOfEitherEditorConversion) {
  SetInput(form, EditorMap(kEditorObject));
  ASSERT_TRUE(BoxesShownBy([&] { form.Button1->click(); }).empty());
  const std::string script =
      "CreateObject(" + kObjectArguments + "); // " + kWall + " dimension=2 scale=2\r\n";
  ASSERT_TRUE(BoxesShownBy([&] { Save(Path("wall.pwn")); }).empty());
  EXPECT_EQ(ReadFile(Path("wall.pwn")), script);

  SetInput(form, script);
  ASSERT_TRUE(BoxesShownBy([&] { form.Button2->click(); }).empty());
  ASSERT_TRUE(BoxesShownBy([&] { Save(Path("wall.map")); }).empty());
  const std::string map = ReadFile(Path("wall.map"));
  EXPECT_EQ(map, form.OutputBytes());
  EXPECT_NE(map.find("id=\"" + kWall + "\""), std::string::npos) << map;
  EXPECT_NE(map.find("scale=\"2\" dimension=\"2\""), std::string::npos) << map;
}

}  // namespace
}  // namespace zerft::testing
