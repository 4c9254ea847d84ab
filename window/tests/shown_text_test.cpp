// Texts shown as they are: a UTF-8 editor map shows, copies and finds its Cyrillic ids as
// Cyrillic, converts when pasted, and is saved byte for byte; so is a code page 1251 race map.

#include <gtest/gtest.h>

#include <QClipboard>
#include <QRadioButton>

#include "line_breaks.h"
#include "qt_text.h"
#include "window_support.h"

namespace zerft::testing {
namespace {

// An editor map as the MTA:SA editor saves it: UTF-8, LF line ends, Cyrillic ids.
const std::string kEditorMapFile =
    "<map edf:definitions=\"editor_main\">\n"
    "    <object id=\"Рампа (1)\" model=\"1634\" posX=\"1\" posY=\"2\" posZ=\"3\"/>\n"
    "    <vehicle id=\"Машина\" model=\"411\" posX=\"4\" posY=\"5\" posZ=\"6\"/>\n"
    "</map>\n";
const std::string kEditorScript =
    "CreateObject(1634, 1.0, 2.0, 3.0, 0.0, 0.0, 0.0); // Рампа (1)\r\n"
    "\r\n"
    "// Vehicles\r\n"
    "CreateVehicle(411, 4.0, 5.0, 6.0, 0.0, -1, -1, -1); // Машина\r\n";
// "Рампа" in code page 1251, as a race map made by hand holds it.
const std::string kRampCp1251 = "\xD0\xE0\xEC\xEF\xE0";
const std::string kRaceMapFile = RaceMap(ObjectBlock(kRampCp1251, "1 2 3", "0 0 0", "971"));
const std::string kRaceScript =
    "CreateObject(971,1,2,3,0.000000,0.000000,0.000000);//" + kRampCp1251 + "\r\n";

// What Ctrl+C puts on the clipboard with the whole text selected.
QString Copied(MemoBox* box) {
  box->selectAll();
  box->copy();
  return QApplication::clipboard()->text();
}

struct ShownCase {
  const char* name;
  std::string file;  // loaded into the input box
  QString shownId;   // what the box shows of an id or name
  std::string output;
};

class TextShownAsItIs : public WindowTest, public ::testing::WithParamInterface<ShownCase> {};

TEST_P(TextShownAsItIs, ShowsCopiesAndFindsItsCyrillic) {
  const ShownCase& c = GetParam();
  WriteFile(Path("in.map"), c.file);
  ASSERT_TRUE(BoxesShownBy([&] { Load(Path("in.map")); }).empty());
  EXPECT_EQ(form.InputBytes(), NormalizeLineBreaks(c.file));

  EXPECT_TRUE(RawText(form.Memo2).contains(c.shownId)) << RawText(form.Memo2).toStdString();
  EXPECT_TRUE(Copied(form.Memo2).contains(c.shownId));

  form.Memo2->setCursorPosition(0, 0);
  FindWithKeys(form.Memo2, c.shownId);
  EXPECT_EQ(form.Memo2->selectedText(), c.shownId);

  // The output of the run shows the same characters, found again with F3 from its start.
  ASSERT_TRUE(BoxesShownBy([&] { form.Button1->click(); }).empty());
  EXPECT_EQ(form.OutputBytes(), c.output);
  EXPECT_TRUE(RawText(form.Memo1).contains(c.shownId));
  form.Memo1->setCursorPosition(0, 0);
  ASSERT_TRUE(form.Memo1->FindText(c.shownId));
  EXPECT_EQ(form.Memo1->selectedText(), c.shownId);
}

// Load, convert and save leave every byte as it was, in either encoding.
TEST_P(TextShownAsItIs, ConvertsAndSavesByteForByte) {
  const ShownCase& c = GetParam();
  WriteFile(Path("in.map"), c.file);
  Load(Path("in.map"));
  ASSERT_TRUE(BoxesShownBy([&] { form.Button1->click(); }).empty());
  ASSERT_TRUE(BoxesShownBy([&] { Save(Path("out.pwn")); }).empty());
  EXPECT_EQ(ReadFile(Path("out.pwn")), c.output);

  // Edited, the boxes keep the encoding they show.
  TouchBox(form.Memo1);
  TouchBox(form.Memo2);
  EXPECT_EQ(form.InputBytes(), NormalizeLineBreaks(c.file));
  Save(Path("edited.pwn"));
  EXPECT_EQ(ReadFile(Path("edited.pwn")), c.output);
}

INSTANTIATE_TEST_SUITE_P(, TextShownAsItIs,
                         ::testing::Values(ShownCase{"Utf8EditorMap", kEditorMapFile,
                                                     QStringLiteral(u"Рампа (1)"), kEditorScript},
                                           ShownCase{"Cp1251RaceMap", kRaceMapFile,
                                                     QStringLiteral(u"Рампа"), kRaceScript}),
                         [](const auto& info) { return std::string(info.param.name); });

// A UTF-8 editor map pasted into the box converts as the map it is, also into a box that showed
// code page 1251 before; a race map pasted there goes back to its code page bytes.
TEST_F(WindowTest, PastedTextConvertsInTheEncodingOfItsKind) {
  WriteFile(Path("race.map"), kRaceMapFile);
  Load(Path("race.map"));

  QApplication::clipboard()->setText(QString::fromStdString(kEditorMapFile));
  form.Memo2->selectAll();
  form.Memo2->paste();
  const auto boxes = BoxesShownBy([&] { form.Button1->click(); });
  EXPECT_TRUE(boxes.empty()) << (boxes.empty() ? "" : boxes[0].text.toStdString());
  EXPECT_EQ(form.OutputBytes(), kEditorScript);
  EXPECT_TRUE(form.RadioButton5->isChecked());
  EXPECT_EQ(form.InputBytes(), NormalizeLineBreaks(kEditorMapFile));

  QApplication::clipboard()->setText(zerft::ShownText(kRaceMapFile));
  form.Memo2->selectAll();
  form.Memo2->paste();
  ASSERT_TRUE(BoxesShownBy([&] { form.Button1->click(); }).empty());
  EXPECT_EQ(form.OutputBytes(), kRaceScript);
  EXPECT_TRUE(form.RadioButton4->isChecked());
}

// The script of a UTF-8 map goes back into an editor map with its ids, byte for byte.
TEST_F(WindowTest, ScriptOfAUtf8MapConvertsBackAndSavesByteForByte) {
  WriteFile(Path("map.pwn"), kEditorScript);
  Load(Path("map.pwn"));
  EXPECT_TRUE(RawText(form.Memo2).contains(QStringLiteral(u"Машина")));
  form.RadioButton5->click();
  ASSERT_TRUE(BoxesShownBy([&] { form.Button2->click(); }).empty());
  EXPECT_TRUE(RawText(form.Memo1).contains(QStringLiteral(u"id=\"Машина\"")));
  Save(Path("back.map"));
  const std::string map = ReadFile(Path("back.map"));
  EXPECT_EQ(map, form.OutputBytes());
  EXPECT_NE(map.find("<vehicle id=\"Машина\""), std::string::npos) << map;
  EXPECT_NE(map.find("<object id=\"Рампа (1)\""), std::string::npos) << map;
}

}  // namespace
}  // namespace zerft::testing
