#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "map_to_samp.h"
#include "race_layout.h"
#include "recording_host.h"

namespace zerft {
namespace {

using race::ObjectBlock;
using testing::RecordingHost;
using Lines = std::vector<std::string>;

const std::string kObject1 = ObjectBlock("object(1)", "249.5 -16.25 13.3", "0.5 0 1.570796", "971");
const std::string kObject2 = ObjectBlock("object(2)", "10 20 30", "0 0 0", "980");
const std::string kRow1 = "971,249.5,-16.25,13.3,90.000328,0.000000,28.648001";
const std::string kRow2 = "980,10,20,30,0.000000,0.000000,0.000000";

RecordingHost Convert(const std::string& map, SampFormat format, bool comments) {
  RecordingHost host;
  MapToSampConverter(format, comments, testing::SevenMsTicks).Run(host, InputText(map));
  return host;
}

Lines CreateObjectRows(const std::string& map, bool comments = true) {
  return Convert(map, SampFormat::CreateObject, comments).Lines();
}

TEST(MapToSamp, WorkedExample) {
  const std::string map = race::RaceMap(kObject1 + kObject2);
  EXPECT_EQ(CreateObjectRows(map, true), (Lines{"CreateObject(" + kRow1 + ");//object(1)",
                                                "CreateObject(" + kRow2 + ");//object(2)"}));
  EXPECT_EQ(CreateObjectRows(map, false),
            (Lines{"CreateObject(" + kRow1 + ");", "CreateObject(" + kRow2 + ");"}));
  EXPECT_EQ(Convert(map, SampFormat::xObjects, true).Lines(),
            (Lines{"new Objects[][object_info] = {", "  {" + kRow1 + "},//object(1)",
                   "  {" + kRow2 + "}", "};"}));
  EXPECT_EQ(
      Convert(map, SampFormat::xObjects, false).Lines(),
      (Lines{"new Objects[][object_info] = {", "  {" + kRow1 + "},", "  {" + kRow2 + "}", "};"}));
  EXPECT_EQ(Convert(kObject1, SampFormat::xObjects, true).Lines(),
            (Lines{"new Objects[][object_info] = {", "  {" + kRow1 + "}", "};"}));
}

// The streamer's call: the CreateObject rows and host calls under that call's name, also for a
// cut element's range error.
TEST(MapToSamp, CreateDynamicObjectIsTheCreateObjectFormUnderItsName) {
  const std::string map = race::RaceMap(kObject1 + kObject2);
  EXPECT_EQ(Convert(map, SampFormat::CreateDynamicObject, true).Lines(),
            (Lines{"CreateDynamicObject(" + kRow1 + ");//object(1)",
                   "CreateDynamicObject(" + kRow2 + ");//object(2)"}));
  for (const bool comments : {true, false}) {
    Lines rows = CreateObjectRows(map, comments);
    for (std::string& row : rows)
      row.replace(0, std::strlen("CreateObject("), "CreateDynamicObject(");
    const RecordingHost dynamic = Convert(map, SampFormat::CreateDynamicObject, comments);
    EXPECT_EQ(dynamic.Lines(), rows);
    EXPECT_EQ(dynamic.calls, Convert(map, SampFormat::CreateObject, comments).calls);
  }
  RecordingHost host;
  EXPECT_THROW(MapToSampConverter(SampFormat::CreateDynamicObject, false)
                   .Run(host, InputText(kObject1 + "  <object name=\"b\">\r\n")),
               ERangeError);
  EXPECT_EQ(host.Lines(), Lines{"CreateDynamicObject(" + kRow1 + ");"});
}

TEST(MapToSamp, HostCallOrder) {
  RecordingHost host = Convert(kObject1 + kObject2, SampFormat::xObjects, true);
  EXPECT_EQ(host.calls, (Lines{"Lock", "Clear", "Delete 2", "Unlock", "Caption 7 ms"}));
  EXPECT_FALSE(host.locked);
  EXPECT_EQ(host.progress.back(), 100);
}

TEST(MapToSamp, FieldsAsRead) {
  struct Case {
    std::string name, position, rotation, model, row;
  };
  const Case cases[] = {
      // the name less its leading bytes of code 48 or less; blanks after the first kept byte stay
      {" object(1)", "1 2 3", "0 0 0", "5", "5,1,2,3,0.000000,0.000000,0.000000);//object(1)"},
      {"007", "1 2 3", "0 0 0", "5", "5,1,2,3,0.000000,0.000000,0.000000);//7"},
      {"a b ", "1 2 3", "0 0 0", "5", "5,1,2,3,0.000000,0.000000,0.000000);//a b "},
      {"", "1 2 3", "0 0 0", "5", "5,1,2,3,0.000000,0.000000,0.000000);//"},
      // the model trimmed the same way, ending at "<" or "l"
      {"n", "1 2 3", "0 0 0", "0971", "971,1,2,3,0.000000,0.000000,0.000000);//n"},
      {"n", "1 2 3", "0 0 0", "-5", "5,1,2,3,0.000000,0.000000,0.000000);//n"},
      {"n", "1 2 3", "0 0 0", "", ",1,2,3,0.000000,0.000000,0.000000);//n"},
      {"n", "1 2 3", "0 0 0", "12l34", "12,1,2,3,0.000000,0.000000,0.000000);//n"},
      // the position is copied as text
      {"n", "+1.50 2,5 -0", "0 0 0", "5", "5,+1.50,2,5,-0,0.000000,0.000000,0.000000);//n"},
      // angles in reverse order; a token that is no number gives 0
      {"n", "1 2 3", "1 x 0.5", "5", "5,1,2,3,28.648001,0.000000,57.296001);//n"},
      {"n", "1 2 3", "1.5 -1.5 -0", "5", "5,1,2,3,-0.000000,-85.944000,85.944000);//n"},
      // a token longer than the 64 bytes the reader takes at once
      {"n", "1 2 3", "0." + std::string(64, '0') + "1 0 1", "5",
       "5,1,2,3,57.296001,0.000000,0.000000);//n"},
  };
  for (const Case& c : cases) {
    // The same with more text after the element, when the reader takes the tokens from the 64
    // bytes ahead in one piece.
    const std::string element = ObjectBlock(c.name, c.position, c.rotation, c.model);
    for (const std::string& after : {std::string(), "\r\n" + std::string(80, ' ')}) {
      EXPECT_EQ(CreateObjectRows(element + after), Lines{"CreateObject(" + c.row})
          << c.name << " | " << c.position << " | " << c.rotation << " | " << c.model;
    }
  }
}

TEST(MapToSamp, MarkerInsideANameMakesNoRow) {
  EXPECT_EQ(
      CreateObjectRows(ObjectBlock("x<objx", "1 2 3", "0 0 0", "7") +
                           ObjectBlock("y<object name=\'z\'>", "4 5 6", "0 0 0", "8") + kObject2,
                       false),
      (Lines{"CreateObject(7,1,2,3,0.000000,0.000000,0.000000);",
             "CreateObject(8,4,5,6,0.000000,0.000000,0.000000);", "CreateObject(" + kRow2 + ");"}));
}

TEST(MapToSamp, ModelCutAtTheEndLosesItsLastDigit) {
  std::string map = ObjectBlock("a", "1 2 3", "0 0 0", "971");
  map.resize(map.find("</model>"));
  EXPECT_EQ(CreateObjectRows(map, false),
            Lines{"CreateObject(97,1,2,3,0.000000,0.000000,0.000000);"});
}

TEST(MapToSamp, ShortInputs) {
  for (const std::string text : {"", "<"}) {
    RecordingHost host = Convert(text, SampFormat::CreateObject, true);
    EXPECT_TRUE(host.Lines().empty());
    EXPECT_TRUE(host.progress.empty());
    EXPECT_EQ(host.caption, "7 ms");
  }
  EXPECT_EQ(Convert("<o", SampFormat::CreateObject, true).progress, (std::vector<int>{50, 100}));
  EXPECT_EQ(Convert("<ob", SampFormat::CreateObject, true).progress, (std::vector<int>{33, 100}));
}

TEST(MapToSamp, XObjectsWithoutObjectsKeepsTheHeader) {
  for (const std::string text : {"", "x", "no objects here"}) {
    EXPECT_EQ(Convert(text, SampFormat::xObjects, true).Lines(),
              (Lines{"new Objects[][object_info] = {", "};"}));
  }
}

TEST(MapToSamp, ProgressFollowsTheScan) {
  const std::string map = kObject1 + kObject2;  // L = 268
  RecordingHost host = Convert(map, SampFormat::CreateObject, true);
  std::vector<int> expected;
  const std::int64_t length = static_cast<std::int64_t>(map.size());
  for (std::int64_t p = 1; p <= length - 2; ++p) {
    const int value = static_cast<int>(p * 100 / length);
    if (expected.empty() || expected.back() != value) expected.push_back(value);
  }
  expected.push_back(100);
  EXPECT_EQ(host.progress, expected);
}

// Every cut of an element from the blank after "<object" to before the ">" of "<model>" is a
// range error; the rows before it stay, and the xObjects array stays open.
TEST(MapToSamp, CutElementIsARangeError) {
  const std::string element = ObjectBlock("b", "4 5 6", "0 0 0", "2");
  const std::size_t marker = element.find("<obj");
  const std::size_t modelTag = element.find("<model") + 5;
  for (std::size_t cut = marker + 8; cut <= modelTag + 1; ++cut) {
    const std::string map = kObject1 + element.substr(0, cut);
    RecordingHost host;
    EXPECT_THROW(MapToSampConverter(SampFormat::xObjects, true).Run(host, InputText(map)),
                 ERangeError)
        << cut;
    EXPECT_EQ(host.Lines(),
              (Lines{"new Objects[][object_info] = {", "  {" + kRow1 + "},//object(1)"}));
    EXPECT_FALSE(host.locked);
    EXPECT_EQ(host.caption, "title");
    EXPECT_NE(host.progress.back(), 100);
  }
  // Cut before the blank after "<object": no element starts, the run ends normally.
  for (std::size_t cut = marker + 1; cut < marker + 8; ++cut) {
    EXPECT_EQ(CreateObjectRows(kObject1 + element.substr(0, cut)).size(), 1u);
  }
  // Cut after "<model>": the element is in the written layout, with an empty model.
  EXPECT_EQ(CreateObjectRows(element.substr(0, modelTag + 2), false),
            Lines{"CreateObject(,4,5,6,0.000000,0.000000,0.000000);"});
}

TEST(MapToSamp, OverflowingAngleEndsTheRunWithoutItsRow) {
  const std::string map = kObject1 + ObjectBlock("b", "4 5 6", "0 6e36 0", "2") + kObject2;
  RecordingHost host;
  EXPECT_THROW(MapToSampConverter(SampFormat::CreateObject, true).Run(host, InputText(map)),
               EOverflow);
  EXPECT_EQ(host.Lines(), Lines{"CreateObject(" + kRow1 + ");//object(1)"});
  EXPECT_FALSE(host.locked);
}

TEST(MapToSamp, RowWithLineBreakRestatesOnlyItsLastLine) {
  // A model that runs over a line break puts a CR LF into the row; the closing step deletes and
  // restates the output's last line.
  const std::string map = ObjectBlock("a", "1 2 3", "0 0 0", "5\r\n6");
  const Lines lines = Convert(map, SampFormat::xObjects, false).Lines();
  EXPECT_EQ(lines, (Lines{"new Objects[][object_info] = {", "  {5", "  {5",
                          "6,1,2,3,0.000000,0.000000,0.000000}", "};"}));
}

// Elements as map makers write them, tab-indented, hand-edited or pasted: each gives the row of the
// same element in the written layout, "object(1)" 971 at 249.5 -16.25 13.3 rotated 0.5 0 1.570796.
TEST(MapToSamp, ElementsInAnotherLayoutAreReadByTheirTags) {
  const std::string row = "CreateObject(" + kRow1 + ");//object(1)";
  const std::string elements[] = {
      // tabs, LF line ends, no indentation, CR LF without indentation
      "\t<object name=\"object(1)\">\n\t\t<position>249.5 -16.25 13.3</position>\n"
      "\t\t<rotation>0.5 0 1.570796</rotation>\n\t\t<model>971</model>\n\t</object>\n",
      "<object name=\"object(1)\">\n<position>249.5 -16.25 13.3</position>\n"
      "<rotation>0.5 0 1.570796</rotation>\n<model>971</model>\n</object>\n",
      "<object name=\"object(1)\">\r\n<position>249.5 -16.25 13.3</position>\r\n"
      "<rotation>0.5 0 1.570796</rotation>\r\n<model>971</model>\r\n</object>\r\n",
      // three blanks, or the writer's layout with LF alone
      "   <object name=\"object(1)\">\r\n      <position>249.5 -16.25 13.3</position>\r\n"
      "      <rotation>0.5 0 1.570796</rotation>\r\n      <model>971</model>\r\n   </object>",
      "  <object name=\"object(1)\">\n    <position>249.5 -16.25 13.3</position>\n"
      "    <rotation>0.5 0 1.570796</rotation>\n    <model>971</model>\n  </object>\n",
      // one line; blanks, tabs and line breaks around and between the tokens
      "<object name=\"object(1)\"><position>249.5 -16.25 13.3</position><rotation>0.5 0 "
      "1.570796</rotation><model>971</model></object>",
      "<object name=\"object(1)\"><position> 249.5  -16.25\t13.3 </position><rotation>\r\n"
      "  0.5\r\n  0\r\n  1.570796\r\n</rotation><model> 971 </model></object>",
      // the children in another order, the name in single quotes, other attributes around it
      "<object name='object(1)'>\r\n  <model>971</model>\r\n  <rotation>0.5 0 1.570796</rotation>"
      "\r\n  <position>249.5 -16.25 13.3</position>\r\n</object>\r\n",
      "<object\tid=\"o\" name = \"object(1)\" interior=\"0\"\r\n>\r\n"
      "<rotation >0.5 0 1.570796</rotation>\r\n<position>249.5 -16.25 13.3</position >\r\n"
      "<model>0971</model>\r\n</object >",
      // the writer's layout but for one blank, the position's or the rotation's
      "  <object name=\"object(1)\">\r\n    <position>249.5  -16.25 13.3</position>\r\n"
      "    <rotation>0.5 0 1.570796</rotation>\r\n    <model>971</model>\r\n  </object>\r\n",
      "  <object name=\"object(1)\">\r\n    <position>249.5 -16.25 13.3</position>\r\n"
      "    <rotation> 0.5 0 1.570796</rotation>\r\n    <model>971</model>\r\n  </object>\r\n",
      // no "</object>", but the next element's start
      "<object name=\"object(1)\"><position>249.5 -16.25 13.3</position><rotation>0.5 0 1.570796"
      "</rotation><model>971</model>\r\n<object name=\"x\"/>",
  };
  for (const std::string& element : elements) {
    const std::string map = race::RaceMap(element);
    const RecordingHost host = Convert(map, SampFormat::CreateObject, true);
    ASSERT_FALSE(host.Lines().empty()) << element;
    EXPECT_EQ(host.Lines()[0], row) << element;
    // The same element twice in a row, in xObjects: both rows, and the restated last one.
    EXPECT_EQ(
        Convert(element + element, SampFormat::xObjects, false).Lines(),
        (Lines{"new Objects[][object_info] = {", "  {" + kRow1 + "},", "  {" + kRow1 + "}", "};"}))
        << element;
  }
}

// What an element in another layout cannot do without: it is left out and named, and the run goes
// on with the rest.
TEST(MapToSamp, ElementsWithoutTheirTextsAreLeftOutAndNamed) {
  struct Case {
    std::string element, problem;
  };
  const Case cases[] = {
      {"<object name=\"o1\"><position>1 2 3</position><model>5</model></object>", "no rotation"},
      {"<object name=\"o1\"><rotation>1 2 3</rotation><model>5</model></object>", "no position"},
      {"<object name=\"o1\"><position>1 2 3</position><rotation>0 0 0</rotation></object>",
       "no model"},
      {"<object name=\"o1\"/>", "no position"},
      {"<object name=\"o1\">\t<position>1 2</position><rotation>0 0 0</rotation><model>5</model>"
       "</object>",
       "position \"1 2\" is not three values"},
      {"<object name=\"o1\"><position/><rotation>0 0 0</rotation><model>5</model></object>",
       "position \"\" is not three values"},
      {"<object name=\"o1\"><position>1 2 3</position><rotation>1\t2 3 4</rotation>"
       "<model>5</model></object>",
       "rotation \"1\t2 3 4\" is not three values"},
      {"<object name=\"o1\"><position>1 2 3</position><rotation>0 0 0</rotation><model> "
       "</model></object>",
       "empty model"},
      {"<object name=\"o1\"><position>1 2 3</position><rotation>0 0 0</rotation><model>1 2"
       "</model></object>",
       "model \"1 2\" is not one value"},
      {"<object name=\"o1\"><position>1 2 3<rotation>0 0 0</rotation><model>5</model></object>",
       "no </position>"},
      // a text of the written layout whose position is empty, or holds a fourth token
      {"  <object name=\"o1\">\r\n    <position></position>\r\n    <rotation>0 0 0</rotation>"
       "\r\n    <model>5</model>\r\n  </object>\r\n",
       "position \"\" is not three values"},
      {"  <object name=\"o1\">\r\n    <position>1 2 3 4</position>\r\n    <rotation>0 0 0"
       "</rotation>\r\n    <model>5</model>\r\n  </object>\r\n",
       "position \"1 2 3 4\" is not three values"},
      // a child of the next element is none of this one's
      {"<object name=\"o1\"><position>1 2 3</position><model>5</model>\r\n"
       "<object name=\"o2\"><rotation>0 0 0</rotation></object>",
       "no rotation"},
  };
  for (const Case& c : cases) {
    const std::string map = race::RaceMap(kObject1 + c.element + kObject2);
    RecordingHost host;
    const ConversionReport report =
        MapToSampConverter(SampFormat::CreateObject, false).Run(host, InputText(map));
    EXPECT_EQ(host.Lines(), (Lines{"CreateObject(" + kRow1 + ");", "CreateObject(" + kRow2 + ");"}))
        << c.element;
    ASSERT_GE(report.problems.size(), 1u) << c.element;
    EXPECT_EQ(report.problems[0], "object \"o1\" (line 16): " + c.problem) << c.element;
    EXPECT_EQ(report.converted, 2);
  }
}

// Only "<object", a blank, tab or line break, and a name make an element: any other "<obj" is
// passed over without a word.
TEST(MapToSamp, OtherMarkersArePassedOver) {
  const std::string others =
      "<objective name=\"a\"><position>1 2 3</position></objective>\r\n"
      "<object>\r\n<object id=\"x\" posX=\"1\"/>\r\n<object\r\nid='y'></object>\r\n"
      "<objects><obj/></objects>\r\n";
  RecordingHost host;
  const ConversionReport report = MapToSampConverter(SampFormat::CreateObject, false)
                                      .Run(host, InputText(kObject1 + others + kObject2));
  EXPECT_EQ(host.Lines(), (Lines{"CreateObject(" + kRow1 + ");", "CreateObject(" + kRow2 + ");"}));
  EXPECT_EQ(report.problemCount, 0);
}

// A text that ends inside an element read by its tags is a range error, as a cut element in the
// written layout has always been.
TEST(MapToSamp, TextEndingInsideAnElementIsARangeError) {
  for (const std::string cut : {"<object ", "<object name=\"o1", "<object name='o1'",
                                "<object name=\"o1\"><position>1 2 3</position>",
                                "<object name=\"o1\"><position>1 2 3</position><rotation>0 0 0"
                                "</rotation><model>5</model>\r\n"}) {
    RecordingHost host;
    EXPECT_THROW(
        MapToSampConverter(SampFormat::CreateObject, false).Run(host, InputText(kObject1 + cut)),
        ERangeError)
        << cut;
    EXPECT_EQ(host.Lines(), Lines{"CreateObject(" + kRow1 + ");"});
  }
}

// Many starts of elements before one far "</object>": each is left out, and the reading stays
// linear, as a reader that looked for each element's end anew would not.
TEST(MapToSamp, ManyUnclosedElements) {
  constexpr int kCount = 100'000;
  std::string map;
  for (int k = 0; k < kCount; ++k) map += "<object name=\"x\">";
  map += "</object>";
  RecordingHost host;
  const ConversionReport report =
      MapToSampConverter(SampFormat::CreateObject, false).Run(host, InputText(map));
  EXPECT_TRUE(host.Lines().empty());
  EXPECT_EQ(report.problemCount, kCount);
  EXPECT_EQ(report.problems.front(), "object \"x\" (line 1): no position");
}

}  // namespace
}  // namespace zerft
