#include <gtest/gtest.h>

#include <random>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "editor_map.h"
#include "recording_host.h"
#include "samp_to_editor_map.h"
#include "unique_ids.h"

namespace zerft {
namespace {

using testing::RecordingHost;
using Lines = std::vector<std::string>;

struct Result {
  RecordingHost host;
  ConversionReport report;
  // The output lines between the header and "</map>", which must frame them.
  Lines Elements() const {
    Lines lines = host.Lines();
    EXPECT_GE(lines.size(), 2u);
    if (lines.size() < 2) return {};
    EXPECT_EQ(lines.front(), "<map edf:definitions=\"editor_main\">");
    EXPECT_EQ(lines.back(), "</map>");
    return Lines(lines.begin() + 1, lines.end() - 1);
  }
};

Result ConvertAsIs(const std::string& script) {
  Result result;
  result.report =
      SampToEditorMapConverter(testing::SevenMsTicks).Run(result.host, InputText(script));
  return result;
}

// Converts `script`, and checks that the same script with blank lines after it gives the same
// elements and problems: the reader and the writer take quicker steps where the text goes on
// after a call, which short test scripts would never meet.
Result Convert(const std::string& script) {
  Result result = ConvertAsIs(script);
  const Result longer = ConvertAsIs(script + "\r\n" + std::string(200, ' ') + "\r\n");
  EXPECT_EQ(longer.Elements(), result.Elements()) << script;
  EXPECT_EQ(longer.report.problems, result.report.problems) << script;
  EXPECT_EQ(longer.report.notConverted.Text(), result.report.notConverted.Text()) << script;
  EXPECT_EQ(longer.report.notKept.Text(), result.report.notKept.Text()) << script;
  return result;
}

std::string Object(const std::string& id, const std::string& numbers,
                   const std::string& interior = "0", const std::string& dimension = "0") {
  // numbers: model posX posY posZ rotX rotY rotZ, blank-separated
  std::vector<std::string> n;
  for (std::size_t start = 0; start <= numbers.size();) {
    const std::size_t end = std::min(numbers.find(' ', start), numbers.size());
    n.push_back(numbers.substr(start, end - start));
    start = end + 1;
  }
  return "    <object id=\"" + id + "\" breakable=\"true\" interior=\"" + interior +
         "\" collisions=\"true\" alpha=\"255\" doublesided=\"false\" model=\"" + n[0] +
         "\" scale=\"1\" dimension=\"" + dimension + "\" posX=\"" + n[1] + "\" posY=\"" + n[2] +
         "\" posZ=\"" + n[3] + "\" rotX=\"" + n[4] + "\" rotY=\"" + n[5] + "\" rotZ=\"" + n[6] +
         "\"></object>";
}

TEST(SampToEditorMap, EveryKind) {
  const std::string script =
      "CreateObject(1337, 1.5, -2, 3.0, 0.0, 90.0, 180.0);\r\n"
      "CreateDynamicObject(980, 1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 7, 8);\r\n"
      "CreateDynamicObjectEx(981, 1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 300.0, 300.0, {2}, { 3 });\r\n"
      "  {982, 1.0, 2.0, 3.0, 4.0, 5.0, 6.0},\r\n"
      "RemoveBuildingForPlayer(playerid, 5838, 895.25781, -1256.9297, 31.23438, 22.79);\r\n"
      "CreateVehicle(411, 1.0, 2.0, 3.0, 90.0, 6, 1, -1);\r\n"
      "AddStaticVehicle(522, 1.0, 2.0, 3.0, 45.0, 3, -1);\r\n"
      "AddStaticVehicleEx(520, 1.0, 2.0, 3.0, 0.0, -1, -1, -1, 0);\r\n";
  Result result = Convert(script);
  EXPECT_EQ(
      result.Elements(),
      (Lines{
          Object("object (1)", "1337 1.5 -2 3.0 0.0 90.0 180.0"),
          Object("object (2)", "980 1.0 2.0 3.0 4.0 5.0 6.0", "8", "7"),
          Object("object (3)", "981 1.0 2.0 3.0 4.0 5.0 6.0", "3", "2"),
          Object("object (4)", "982 1.0 2.0 3.0 4.0 5.0 6.0"),
          "    <removeWorldObject id=\"removeWorldObject (1)\" radius=\"22.79\" interior=\"0\" "
          "model=\"5838\" lodModel=\"0\" posX=\"895.25781\" posY=\"-1256.9297\" "
          "posZ=\"31.23438\" rotX=\"0\" rotY=\"0\" rotZ=\"0\"></removeWorldObject>",
          "    <vehicle id=\"vehicle (1)\" interior=\"0\" dimension=\"0\" model=\"411\" "
          "color=\"6,1\" posX=\"1.0\" posY=\"2.0\" posZ=\"3.0\" rotX=\"0\" rotY=\"0\" "
          "rotZ=\"90.0\"></vehicle>",
          "    <vehicle id=\"vehicle (2)\" interior=\"0\" dimension=\"0\" model=\"522\" "
          "color=\"3\" posX=\"1.0\" posY=\"2.0\" posZ=\"3.0\" rotX=\"0\" rotY=\"0\" "
          "rotZ=\"45.0\"></vehicle>",
          "    <vehicle id=\"vehicle (3)\" interior=\"0\" dimension=\"0\" model=\"520\" "
          "posX=\"1.0\" posY=\"2.0\" posZ=\"3.0\" rotX=\"0\" rotY=\"0\" rotZ=\"0.0\"></vehicle>",
          "    <!-- not kept: 1 streamdistance, 1 drawdistance, 1 respawn_delay -->",
      }));
  EXPECT_EQ(result.report.converted, 8);
  EXPECT_EQ(result.report.problemCount, 0);
  EXPECT_EQ(result.host.calls, (Lines{"Lock", "Clear", "Unlock", "Caption 7 ms"}));
  EXPECT_EQ(result.host.progress.back(), 100);
}

TEST(SampToEditorMap, EmptyScript) {
  EXPECT_EQ(Convert("").Elements(), Lines{});
  EXPECT_EQ(Convert("// nothing here\r\n").Elements(), Lines{});
}

TEST(SampToEditorMap, OptionalArguments) {
  const std::string pose = "1, 2.0, 3.0, 4.0, 0.0, 0.0, 0.0";
  struct Case {
    std::string call;
    std::string interior;
    std::string dimension;
    std::string notKept;  // the comment line, or empty
  };
  const Case cases[] = {
      {"CreateDynamicObject(" + pose + ")", "0", "0", ""},
      {"CreateDynamicObject(" + pose + ", -1, -1)", "0", "0", ""},
      {"CreateDynamicObject(" + pose + ", 5)", "0", "5", ""},
      {"CreateDynamicObject(" + pose + ", 12, 3)", "3", "12", ""},
      {"CreateDynamicObject(" + pose + ", -7, 3)", "3", "0", ""},
      {"CreateDynamicObject(" + pose + ", _, 4)", "4", "0", ""},
      {"CreateDynamicObject(" + pose + ", .interiorid = 4, .worldid=5)", "4", "5", ""},
      {"CreateDynamicObject(1, 2.0, 3.0, 4.0, 0.0, 0.0, .rZ = 0.0)", "0", "0", ""},
      {"CreateDynamicObject(" + pose + ", VW_HOUSE, 1)", "1", "0", "1 worldid"},
      {"CreateDynamicObject(" + pose + ", 0, 0, -1, STREAMER_OBJECT_SD, STREAMER_OBJECT_DD, -1, 0)",
       "0", "0", ""},
      {"CreateDynamicObject(" + pose + ", 0, 0, playerid, 300.0, 250.0, -1, 1)", "0", "0",
       "1 playerid, 1 streamdistance, 1 drawdistance, 1 priority"},
      {"CreateDynamicObject(" + pose + ", .streamdistance = 50.0)", "0", "0", "1 streamdistance"},
      {"CreateDynamicObjectEx(" + pose + ", _, _, {-1}, {-1}, {-1}, {-1}, 0)", "0", "0", ""},
      {"CreateDynamicObjectEx(" + pose + ", 200.0, 0.0, {1, 2}, interiors)", "0", "0",
       "1 streamdistance, 1 drawdistance, 1 worlds, 1 interiors"},
      {"CreateDynamicObjectEx(" + pose + ", .worlds = {4})", "0", "4", ""},
      {"CreateObject(" + pose + ", 0.0)", "0", "0", ""},
      {"CreateObject(" + pose + ", 300.0)", "0", "0", "1 drawdistance"},
  };
  for (const Case& c : cases) {
    Lines expected = {Object("object (1)", "1 2.0 3.0 4.0 0.0 0.0 0.0", c.interior, c.dimension)};
    if (!c.notKept.empty()) expected.push_back("    <!-- not kept: " + c.notKept + " -->");
    EXPECT_EQ(Convert(c.call + ";").Elements(), expected) << c.call;
  }
  const std::string vehicle =
      "    <vehicle id=\"vehicle (1)\" interior=\"0\" dimension=\"0\" "
      "model=\"411\"";
  const std::string place =
      " posX=\"1.0\" posY=\"2.0\" posZ=\"3.0\" rotX=\"0\" rotY=\"0\" "
      "rotZ=\"90.0\"></vehicle>";
  const Case vehicles[] = {
      {"CreateVehicle(411, 1.0, 2.0, 3.0, 90.0, 0, 126, 60, true)", " color=\"0,126\"", "",
       "1 respawn_delay, 1 addsiren"},
      {"CreateVehicle(411, 1.0, 2.0, 3.0, 90.0)", "", "", ""},
      {"CreateVehicle(411, 1.0, 2.0, 3.0, 90.0, -1, 5)", "", "", ""},
      {"CreateVehicle(411, 1.0, 2.0, 3.0, 90.0, random(126), 5)", "", "", "1 color1"},
      {"CreateVehicle(411, 1.0, 2.0, 3.0, 90.0, 5, c)", " color=\"5\"", "", "1 color2"},
      {"CreateVehicle(411, 1.0, 2.0, 3.0, 90.0, .colour2 = 7, .color1 = 8, .respawnDelay = -1)",
       " color=\"8,7\"", "", ""},
      {"AddStaticVehicleEx(411, 1.0, 2.0, 3.0, 90.0, 1, 2, 15)", " color=\"1,2\"", "",
       "1 respawn_delay"},
  };
  for (const Case& c : vehicles) {
    Lines expected = {vehicle + c.interior + place};
    if (!c.notKept.empty()) expected.push_back("    <!-- not kept: " + c.notKept + " -->");
    EXPECT_EQ(Convert(c.call + ";").Elements(), expected) << c.call;
  }
}

TEST(SampToEditorMap, CallsThatAreNotConverted) {
  struct Case {
    std::string call;
    std::string problem;
  };
  const Case cases[] = {
      {"CreateObject(model, 1.0, 2.0, 3.0, 0.0, 0.0, 0.0);",
       "CreateObject: modelid \"model\" is not a number"},
      {"CreateObject(1, PosX[i], 2.0, 3.0, 0.0, 0.0, 0.0);",
       "CreateObject: x \"PosX[i]\" is not a number"},
      {"CreateObject(1.5, 1.0, 2.0, 3.0, 0.0, 0.0, 0.0);",
       "CreateObject: modelid \"1.5\" is not a whole number"},
      {"CreateObject(4294967296, 1.0, 2.0, 3.0, 0.0, 0.0, 0.0);",
       "CreateObject: modelid \"4294967296\" is out of range"},
      {"CreateObject(1, 1.0e39, 2.0, 3.0, 0.0, 0.0, 0.0);",
       "CreateObject: x \"1.0e39\" is out of range"},
      {"{4294967296, 1.0, 2.0, 3.0, 0.0, 0.0, 0.0},",
       "array row: modelid \"4294967296\" is out of range"},
      {"{1, 1.0, 2.0, 3.0, 0.0, 0.0, 21.0e3901}", "array row: rz \"21.0e3901\" is out of range"},
      {"CreateObject(1, 1.0, 2.0, 3.0, 0.0, 0.0);", "CreateObject: no rz"},
      {"CreateObject();", "CreateObject: no modelid"},
      {"CreateObject(1, 1.0, 2.0, 3.0, 0.0, _, 0.0);", "CreateObject: no ry"},
      {"CreateObject(1, 1.0, 2.0, 3.0, 0.0, 0.0, 0.0", "CreateObject: no closing \")\""},
      {"CreateObject(1, 1.0, 2.0, 3.0, 0.0, 0.0, floatsqroot(2.0) * 90.0);",
       "CreateObject: rz \"floatsqroot(2.0) * 90.0\" is not a number"},
      {"CreateObject(1, 1.0, 2.0, 3.0, 0.0, 0.0, - 5.0);",
       "CreateObject: rz \"- 5.0\" is not a number"},
      {"CreateObject(1, 1.0, 2.0, 3.0, 0.0, 0.0, x +\r\n y);",
       "CreateObject: rz \"x +...\" is not a number"},
      {"CreateObject(1, 1.0, 2.0, 3.0, 0.0, 0.0, " + std::string(45, 'a') + ");",
       "CreateObject: rz \"" + std::string(40, 'a') + "...\" is not a number"},
      {"RemoveBuildingForPlayer(playerid, 1, 1.0, 2.0, 3.0);",
       "RemoveBuildingForPlayer: no radius"},
      {"RemoveBuildingForPlayer(playerid, 1, 1.0, 2.0, 3.0, r);",
       "RemoveBuildingForPlayer: radius \"r\" is not a number"},
      {"CreateVehicle(411, x, y, z, a, 1, 2, -1);", "CreateVehicle: x \"x\" is not a number"},
      {"AddStaticVehicle(411, 1.0, 2.0, 3.0);", "AddStaticVehicle: no angle"},
      {"CreateDynamicObject(1, 1.0, 2.0, 3.0, 0.0, 0.0, .spin = 5.0);",
       "CreateDynamicObject: no rz"},
  };
  const std::string good = "CreateObject(1, 1.0, 2.0, 3.0, 0.0, 0.0, 0.0);\r\n";
  for (const Case& c : cases) {
    Result result = Convert(good + "\r\n" + c.call + "\r\n" + good);
    EXPECT_EQ(result.Elements(), (Lines{Object("object (1)", "1 1.0 2.0 3.0 0.0 0.0 0.0"),
                                        Object("object (2)", "1 1.0 2.0 3.0 0.0 0.0 0.0")}))
        << c.call;
    EXPECT_EQ(result.report.problems, (Lines{"line 3: " + c.problem})) << c.call;
  }
}

TEST(SampToEditorMap, CommentsAndStringsHideCalls) {
  const std::string script =
      "#include <a_samp>\r\n"
      "#define MY_OBJECT CreateObject(1, 1.0, 2.0, 3.0, 0.0, 0.0, 0.0)\r\n"
      "// CreateObject(2, 1.0, 2.0, 3.0, 0.0, 0.0, 0.0);\r\n"
      "/* CreateObject(3, 1.0, 2.0, 3.0, 0.0, 0.0, 0.0);\r\n"
      "   CreateObject(4, 1.0, 2.0, 3.0, 0.0, 0.0, 0.0); */\r\n"
      "print(\"CreateObject(5, 1.0, 2.0, 3.0, 0.0, 0.0, 0.0);\");\r\n"
      "native CreateObject(modelid, Float:X, Float:Y, Float:Z, Float:rX, Float:rY, Float:rZ);\r\n"
      "new c = '(';\r\n"
      "public OnFilterScriptInit()\r\n"
      "{\r\n"
      "\tnew tmpobjid = CreateObject(6, 1.0, 2.0, 3.0, 0.0, 0.0, 0.0); // kept\r\n"
      "\treturn 1;\r\n"
      "}\r\n";
  Result result = Convert(script);
  EXPECT_EQ(result.Elements(), (Lines{Object("kept", "6 1.0 2.0 3.0 0.0 0.0 0.0")}));
  EXPECT_EQ(result.report.problemCount, 0);
}

TEST(SampToEditorMap, CallsOnConvertedObjects) {
  const std::string script =
      "tmpobjid = CreateDynamicObject(1, 1.0, 2.0, 3.0, 0.0, 0.0, 0.0);\r\n"
      "SetDynamicObjectMaterial(tmpobjid, 0, 10101, \"a\", \"b\", 0);\r\n"
      "SetDynamicObjectMaterialText( tmpobjid , 0, \"text\");\r\n"
      "objects[0] = CreateObject(1, 1.0, 2.0, 3.0, 0.0, 0.0, 0.0);\r\n"
      "SetObjectMaterial(objects[ 1 ], 0, 1, \"a\", \"b\");\r\n"
      "SetObjectMaterial(other, 0, 1, \"a\", \"b\");\r\n"
      "car = CreateVehicle(411, 1.0, 2.0, 3.0, 0.0, 1, 1, -1);\r\n"
      "SetVehicleNumberPlate(car, \"ZERFT\");\r\n"
      "SetDynamicObjectMaterial(tmpobjid, 1, 10101, \"a\", \"b\", 0);\r\n"
      "if (tmpobjid) printf(\"%d\", tmpobjid);\r\n";
  Result result = Convert(script);
  ASSERT_EQ(result.Elements().size(), 4u);
  EXPECT_EQ(result.Elements().back(),
            "    <!-- not converted: 2 SetDynamicObjectMaterial, 1 SetDynamicObjectMaterialText, "
            "1 SetObjectMaterial, 1 SetVehicleNumberPlate -->");
  EXPECT_EQ(result.report.notConverted.Text(),
            "2 SetDynamicObjectMaterial, 1 SetDynamicObjectMaterialText, 1 SetObjectMaterial, "
            "1 SetVehicleNumberPlate");
}

TEST(SampToEditorMap, IdsFromComments) {
  struct Case {
    std::string comment;
    std::string id;  // as the map writes it
  };
  const Case cases[] = {
      {"// wall (1)", "wall (1)"},
      {"//object(1)", "object(1)"},
      {"//  bridge, east part  ", "bridge, east part"},
      {"// a < b & \"c\"", "a &lt; b &amp; &quot;c&quot;"},
      {"// \"tab\\x09and\\x0Aline\"", "tab&#9;and&#10;line"},
      {"// \"ctrl\\x01\"", "ctrl\xEF\xBF\xBD"},
      {"// стена", "стена"},
      {"// \xF1\xF2\xE5\xED\xE0", "стена"},  // code page 1251
      {"// \xEF\xBF\xBE", "\xEF\xBF\xBD"},
      // ids longer than the steps in which they are looked at
      {"// a much longer name, & more", "a much longer name, &amp; more"},
      {"// \"a much longer name\\x09\"", "a much longer name&#9;"},
      {"// a much longer name <b", "a much longer name &lt;b"},
      {"// a much longer name -> b", "a much longer name -&gt; b"},
      {"// a much \"longer\" name", "a much &quot;longer&quot; name"},
      {"// a much longer name \xEF\xBF\xBE", "a much longer name \xEF\xBF\xBD"},
      {"// a much longer name, стена", "a much longer name, стена"},
      {"// a much longer name, \xF1\xF2\xE5\xED\xE0", "a much longer name, стена"},
      {"// \xF1\xF2\xE5\xED\xE0, a much longer name", "стена, a much longer name"},
      {"//", "object (1)"},
      {"// scale=2", "object (1)"},
  };
  for (const Case& c : cases) {
    const Lines elements =
        Convert("CreateObject(1, 1.0, 2.0, 3.0, 0.0, 0.0, 0.0); " + c.comment).Elements();
    ASSERT_EQ(elements.size(), 1u) << c.comment;
    EXPECT_EQ(elements[0].substr(0, elements[0].find("\" breakable")), "    <object id=\"" + c.id)
        << c.comment;
  }
}

TEST(SampToEditorMap, IdsAreUnique) {
  const std::string call = "CreateObject(1, 1.0, 2.0, 3.0, 0.0, 0.0, 0.0);";
  const std::string script = call + "\r\n" + call + " // object (1)\r\n" + call + " // a\r\n" +
                             call + " // a\r\n" + call + " // a (2)\r\n" + call + " // a\r\n" +
                             call + "\r\n" +
                             "RemoveBuildingForPlayer(playerid, 1, 1.0, 2.0, 3.0, "
                             "1.0); // a\r\n";
  Lines ids;
  for (const std::string& line : Convert(script).Elements()) {
    const std::size_t start = line.find("id=\"") + 4;
    ids.push_back(line.substr(start, line.find('"', start) - start));
  }
  EXPECT_EQ(ids, (Lines{"object (1)", "object (1) (2)", "a", "a (2)", "a (2) (2)", "a (3)",
                        "object (2)", "a (4)"}));
}

TEST(SampToEditorMap, IdsAreUniqueAsWritten) {
  // Control characters, U+FFFE and U+FFFF are all written as U+FFFD.
  const std::string call = "CreateObject(1, 1.0, 2.0, 3.0, 0.0, 0.0, 0.0);";
  const std::string script = call + " // \"a\\x01\"\r\n" + call + " // \"a\\x02\"\r\n" + call +
                             " // a\xEF\xBF\xBE\r\n" + call + " // a\xEF\xBF\xBD\r\n";
  Lines ids;
  for (const std::string& line : Convert(script).Elements()) {
    const std::size_t start = line.find("id=\"") + 4;
    ids.push_back(line.substr(start, line.find('"', start) - start));
  }
  EXPECT_EQ(
      ids, (Lines{"a\xEF\xBF\xBD", "a\xEF\xBF\xBD (2)", "a\xEF\xBF\xBD (3)", "a\xEF\xBF\xBD (4)"}));
}

// The commonest object line has a writer of its own, which must give what the general one gives.
TEST(ElementLineWriter, CommonObjectLineIsTheGeneralLine) {
  // Values of up to 16 bytes and longer ones; ids of any length, with and without bytes readable
  // after them.
  const std::string longId(40, 'x');
  const std::string text = "7 12345678901234.5 -0.5 1234567890123456789012345.6 0 " +
                           std::string("object (wall030) (12) ") + longId + std::string(32, ' ');
  auto view = [&](std::string_view word) {
    return std::string_view(text).substr(text.find(word), word.size());
  };
  const std::vector<std::vector<std::string>> cases = {
      {"7", "0", "7", "0", "-0.5", "-0.5", "-0.5", "0", "0", "0"},
      {"object (wall030) (12)", "12", "12345678901234.5", "1234567890123456789012345.6", "-0.5",
       "12345678901234.5", "1234567890123456789012345.6", "7", "0", "-0.5"},
      {longId, "7", "7", "7", "7", "7", "7", "7", "7", "1234567890123456789012345.6"},
  };
  constexpr Attribute kOrder[] = {Attribute::kId,        Attribute::kInterior, Attribute::kModel,
                                  Attribute::kDimension, Attribute::kPosX,     Attribute::kPosY,
                                  Attribute::kPosZ,      Attribute::kRotX,     Attribute::kRotY,
                                  Attribute::kRotZ};
  for (const auto& words : cases) {
    for (const bool readable : {true, false}) {
      AttributeValues values;
      values.SetSource(text);
      std::array<std::string_view, 10> views;
      for (std::size_t k = 0; k < views.size(); ++k) {
        views[k] = view(words[k]);
        values.SetXmlSafe(kOrder[k], views[k]);
      }
      ElementLineWriter general;
      std::string expected(ElementLineWriter::Room(ElementKind::kObject, values), '\0');
      expected.resize(general.Write(expected.data(), ElementKind::kObject, values) -
                      expected.data());
      auto shortText = [&](std::size_t k) { return ShortText{views[k]}; };
      const ElementLineWriter::CommonObject object{
          {views[0], readable ? text.data() + text.size() : nullptr},
          shortText(1),
          shortText(2),
          shortText(3),
          shortText(4),
          shortText(5),
          shortText(6),
          shortText(7),
          shortText(8),
          shortText(9)};
      std::string line(ElementLineWriter::CommonObjectRoom(object), '\0');
      line.resize(ElementLineWriter::WriteCommonObject(line.data(), object) - line.data());
      EXPECT_EQ(line, expected);
    }
  }
}

TEST(ElementLineWriter, CommonRemovalLineIsTheGeneralLine) {
  const std::string text =
      "removeWorldObject (wall030) (4) 13.087 4490 2181 -665.73 2869.6600 " + std::string(32, ' ');
  auto view = [&](std::string_view word) {
    return std::string_view(text).substr(text.find(word), word.size());
  };
  for (const bool lod : {false, true}) {
    AttributeValues values;
    values.SetSource(text);
    values.SetXmlSafe(Attribute::kId, view("removeWorldObject (wall030) (4)"));
    values.SetXmlSafe(Attribute::kRadius, view("13.087"));
    values.SetXmlSafe(Attribute::kModel, view("4490"));
    if (lod) values.SetXmlSafe(Attribute::kLodModel, view("2181"));
    values.SetXmlSafe(Attribute::kPosX, view("-665.73"));
    values.SetXmlSafe(Attribute::kPosY, view("2869.6600"));
    values.SetXmlSafe(Attribute::kPosZ, view("13.087"));
    ElementLineWriter general;
    std::string expected(ElementLineWriter::Room(ElementKind::kRemoveWorldObject, values), '\0');
    expected.resize(general.Write(expected.data(), ElementKind::kRemoveWorldObject, values) -
                    expected.data());
    static constexpr char kZero[32] = "0";
    const ElementLineWriter::CommonRemoval removal{
        {values.At(Attribute::kId), text.data() + text.size()},
        ShortText{values.At(Attribute::kRadius)},
        ShortText{values.At(Attribute::kModel)},
        ShortText{lod ? values.At(Attribute::kLodModel) : std::string_view(kZero, 1)},
        ShortText{values.At(Attribute::kPosX)},
        ShortText{values.At(Attribute::kPosY)},
        ShortText{values.At(Attribute::kPosZ)}};
    std::string line(ElementLineWriter::CommonRemovalRoom(removal), '\0');
    line.resize(ElementLineWriter::WriteCommonRemoval(line.data(), removal) - line.data());
    EXPECT_EQ(line, expected);
  }
}

// The two looks at a text before it is written: whether XML escapes may change it, and whether
// it is ASCII that XML takes as it is. Each byte is tried at every place of texts of each length
// up to 40, so that every step of the word and block scans meets it.
TEST(XmlText, EscapesAndXmlSafeAscii) {
  struct Case {
    char byte;
    bool mayNeedEscapes;
    bool xmlSafeAscii;
  };
  const Case cases[] = {
      {'a', false, true},     {'~', false, true},     {'\x7F', false, true}, {' ', false, true},
      {'&', true, false},     {'<', true, false},     {'>', true, false},    {'"', true, false},
      {'\t', true, false},    {'\x01', true, false},  {'\0', true, false},   {'\xEF', true, false},
      {'\xC3', false, false}, {'\x80', false, false},
  };
  for (const Case& c : cases) {
    for (std::size_t size = 1; size <= 40; ++size) {
      for (std::size_t at = 0; at < size; ++at) {
        std::string text(size, 'x');
        text[at] = c.byte;
        EXPECT_EQ(MayNeedXmlEscapes(text), c.mayNeedEscapes)
            << int{c.byte} << " " << size << " " << at;
        EXPECT_EQ(IsXmlSafeAscii(text), c.xmlSafeAscii) << int{c.byte} << " " << size << " " << at;
      }
    }
  }
  EXPECT_FALSE(MayNeedXmlEscapes(""));
  EXPECT_TRUE(IsXmlSafeAscii(""));
}

TEST(UniqueIds, ManyAlike) {
  UniqueIds ids;
  EXPECT_EQ(ids.Take("x", ElementKind::kObject), "x");
  for (int k = 2; k < 20000; ++k) {
    ASSERT_EQ(ids.Take("x", ElementKind::kObject), "x (" + std::to_string(k) + ")");
  }
  EXPECT_EQ(ids.Take("", ElementKind::kVehicle), "vehicle (1)");
  EXPECT_EQ(ids.Take("vehicle (2)", ElementKind::kObject), "vehicle (2)");
  EXPECT_EQ(ids.Take("", ElementKind::kVehicle), "vehicle (3)");
  const std::string huge(3 << 20, 'h');
  EXPECT_EQ(ids.Take(huge, ElementKind::kObject), huge);
  EXPECT_EQ(ids.Take(huge, ElementKind::kObject), huge + " (2)");
  EXPECT_EQ(ids.Take("x (19999)", ElementKind::kObject), "x (19999) (2)");
}

TEST(UniqueIds, NumberedIds) {
  UniqueIds ids;
  EXPECT_EQ(ids.Take("object (2)", ElementKind::kVehicle), "object (2)");
  EXPECT_EQ(ids.Take("object (3)", ElementKind::kObject), "object (3)");
  EXPECT_EQ(ids.Take("", ElementKind::kObject), "object (1)");
  // 2 and 3 are given: the next number is 4.
  EXPECT_EQ(ids.Take("", ElementKind::kObject), "object (4)");
  EXPECT_EQ(ids.Take("object (4)", ElementKind::kObject), "object (4) (2)");
  EXPECT_EQ(ids.Take("object (1)", ElementKind::kObject), "object (1) (2)");
  EXPECT_EQ(ids.Take("object (1)", ElementKind::kObject), "object (1) (3)");
  EXPECT_EQ(ids.Take("object (10)", ElementKind::kObject), "object (10)");
  EXPECT_EQ(ids.Take("object (07)", ElementKind::kObject), "object (07)");
  EXPECT_EQ(ids.Take("object (5) ", ElementKind::kObject), "object (5) ");
  for (int k = 5; k < 10; ++k) {
    EXPECT_EQ(ids.Take("", ElementKind::kObject), "object (" + std::to_string(k) + ")");
  }
  EXPECT_EQ(ids.Take("", ElementKind::kObject), "object (11)");
  EXPECT_EQ(ids.Take("object (10)", ElementKind::kObject), "object (10) (2)");
  // A wanted id whose suffixed forms are numbered ids meets the numbers given.
  EXPECT_EQ(ids.Take("vehicle", ElementKind::kVehicle), "vehicle");
  EXPECT_EQ(ids.Take("", ElementKind::kVehicle), "vehicle (1)");
  EXPECT_EQ(ids.Take("", ElementKind::kVehicle), "vehicle (2)");
  EXPECT_EQ(ids.Take("vehicle", ElementKind::kVehicle), "vehicle (3)");
  EXPECT_EQ(ids.Take("", ElementKind::kVehicle), "vehicle (4)");
  EXPECT_EQ(ids.Take("removeWorldObject (1)", ElementKind::kObject), "removeWorldObject (1)");
  EXPECT_EQ(ids.Take("", ElementKind::kRemoveWorldObject), "removeWorldObject (2)");
}

// Made ids count up across the places where a number gains a digit, and past numbers given.
TEST(UniqueIds, MadeIdsCountUp) {
  UniqueIds ids;
  EXPECT_EQ(ids.Take("vehicle (1003)", ElementKind::kVehicle), "vehicle (1003)");
  EXPECT_EQ(ids.Take("object (2)", ElementKind::kObject), "object (2)");
  for (int k = 1; k <= 1005; ++k) {
    if (k == 1003) continue;
    ASSERT_EQ(ids.Take("", ElementKind::kVehicle), "vehicle (" + std::to_string(k) + ")");
  }
  EXPECT_EQ(ids.Take("", ElementKind::kObject), "object (1)");
  EXPECT_EQ(ids.Take("", ElementKind::kObject), "object (3)");
  EXPECT_EQ(ids.Take("", ElementKind::kRemoveWorldObject), "removeWorldObject (1)");
  EXPECT_EQ(ids.Take("", ElementKind::kObject), "object (4)");
}

// Numbered ids of many prefixes, and numbers far beyond those given, are kept like any other.
TEST(UniqueIds, NumbersFarApartAndManyPrefixes) {
  UniqueIds ids;
  // Takes "<prefix> (1)" to "<prefix> (last)", each free.
  auto takeAll = [&](const std::string& prefix, int last) {
    for (int k = 1; k <= last; ++k) {
      const std::string id = prefix + " (" + std::to_string(k) + ")";
      ASSERT_EQ(ids.Take(id, ElementKind::kObject), id);
    }
  };
  // A number beyond what the bits may take at first, then numbers that let them reach it.
  EXPECT_EQ(ids.Take("z (16990000)", ElementKind::kObject), "z (16990000)");
  takeAll("w", 5000);
  EXPECT_EQ(ids.Take("z (17000000)", ElementKind::kObject), "z (17000000)");
  EXPECT_EQ(ids.Take("z (16990000)", ElementKind::kObject), "z (16990000) (2)");
  EXPECT_EQ(ids.Take("y (100000)", ElementKind::kObject), "y (100000)");
  EXPECT_EQ(ids.Take("y (999999999999999999)", ElementKind::kObject), "y (999999999999999999)");
  takeAll("y", 20000);
  const std::pair<std::string, std::string> taken[] = {
      {"y (100000)", "y (100000) (2)"},
      {"y (999999999999999999)", "y (999999999999999999) (2)"},
      {"y (1000000000000000000)", "y (1000000000000000000)"},
      {"y (1000000000000000000)", "y (1000000000000000000) (2)"},
      {"y (0)", "y (0)"},
      {"y (0)", "y (0) (2)"},
      {"y", "y"},
      {"y", "y (20001)"},
      {"y(5)", "y(5)"},
      {"y(5)", "y(5) (2)"},
  };
  for (const auto& [wanted, id] : taken) EXPECT_EQ(ids.Take(wanted, ElementKind::kObject), id);
  for (int round = 0; round < 2; ++round) {
    for (int k = 0; k < 3000; ++k) {
      const std::string id = "object (m" + std::to_string(k) + ") (7)";
      ASSERT_EQ(ids.Take(id, ElementKind::kObject), round == 0 ? id : id + " (2)");
    }
  }
  EXPECT_EQ(ids.Take("", ElementKind::kObject), "object (1)");
}

// Ids of every shape the kept forms tell apart, in an order that crosses between them: each id
// is the one a plain set of the ids given would give. Editor maps number all their elements in
// one row, so that each name's numbers lie far apart and meet those of other names.
TEST(UniqueIds, AgreeWithASetOfTheIdsGiven) {
  UniqueIds ids;
  std::unordered_set<std::string> given;
  std::unordered_map<std::string, int> nextSuffix;  // the first suffix that may be free
  int nextMade[3] = {1, 1, 1};
  auto expected = [&](const std::string& wanted, ElementKind kind) {
    std::string id;
    if (wanted.empty()) {
      const std::string name(ElementName(kind));
      int& number = nextMade[static_cast<int>(kind)];
      while (given.contains(id = name + " (" + std::to_string(number) + ")")) ++number;
    } else if (!given.contains(wanted)) {
      id = wanted;
    } else {
      int& suffix = nextSuffix.try_emplace(wanted, 2).first->second;
      while (given.contains(id = wanted + " (" + std::to_string(suffix) + ")")) ++suffix;
    }
    given.insert(id);
    return id;
  };
  const std::string prefixes[] = {"object (",
                                  "vehicle (",
                                  "removeWorldObject (",
                                  "object (wall) (",
                                  "object (a) (",
                                  "vehicle (NRG-500) (",
                                  "x(",
                                  "object (m) (7) ("};
  // Two names that share numbers far out, each given twice.
  for (int round = 0; round < 2; ++round) {
    for (const char* wanted : {"object (a) (5000)", "object (wall) (5000)", "x(90000)"}) {
      ASSERT_EQ(ids.Take(wanted, ElementKind::kObject), expected(wanted, ElementKind::kObject));
    }
  }
  std::mt19937 random(7);
  int row = 0;  // the editor's one row of numbers
  for (int k = 0; k < 300000; ++k) {
    const auto kind = static_cast<ElementKind>(random() % 3);
    const std::string& prefix = prefixes[random() % std::size(prefixes)];
    std::string wanted;
    switch (random() % 8) {
      case 0:  // made
        break;
      case 1:  // near the start, often given already
        wanted = prefix + std::to_string(1 + random() % 50) + ")";
        break;
      case 2:  // far away, some beyond what the tables take at first
        wanted = prefix + std::to_string(random() % 40000000) + ")";
        break;
      case 3:  // an id given before, or one of its suffixed forms
        wanted = prefix + std::to_string(1 + random() % std::max(row, 1)) + ")";
        if (random() % 2 == 0) wanted += " (2)";
        break;
      case 4:  // not numbered
        wanted = prefix + std::to_string(random() % 30) + (random() % 2 == 0 ? "" : ") ");
        break;
      default:  // the editor's row
        wanted = prefix + std::to_string(++row) + ")";
        break;
    }
    const std::string id = expected(wanted, kind);
    ASSERT_EQ(ids.Take(wanted, kind), id) << k;
  }
}

TEST(SampToEditorMap, KeptValuesComeBack) {
  const std::string script =
      "CreateObject(1, 1.0, 2.0, 3.0, 0.0, 0.0, 0.0); // o interior=5 dimension=6 scale=0.5 "
      "alpha=100 doublesided=true collisions=false breakable=false frozen=true\r\n"
      "CreateDynamicObject(1, 1.0, 2.0, 3.0, 0.0, 0.0, 0.0, 7, 8); // d dimension=6\r\n"
      "CreateVehicle(411, 1.0, 2.0, 3.0, 90.0, 5, 6, -1); // v interior=2 dimension=3 rotX=10 "
      "rotY=20 color=5,6,7 paintjob=1 alpha=200 plate=\"ZERFT 01\" frozen=true sirens=true "
      "upgrades=1010,1087\r\n"
      "RemoveBuildingForPlayer(playerid, 5838, 1.0, 2.0, 3.0, 4.0); // r interior=4 rotX=1 "
      "rotY=2 rotZ=3\r\n"
      "RemoveBuildingForPlayer(playerid, 6005, 1.0, 2.0, 3.0, 4.0); // r lod=true\r\n"
      "RemoveBuildingForPlayer(playerid, 7000, 1.0, 2.0, 3.0, 4.0); // r lod=true\r\n"
      "RemoveBuildingForPlayer(playerid, 7001, 1.0, 2.0, 3.0, 4.0); // q\r\n"
      "RemoveBuildingForPlayer(playerid, 7002, 1.0, 2.0, 3.0, 4.0); // x lod=true\r\n";
  EXPECT_EQ(Convert(script).Elements(),
            (Lines{
                "    <object id=\"o\" breakable=\"false\" interior=\"5\" collisions=\"false\" "
                "alpha=\"100\" doublesided=\"true\" frozen=\"true\" model=\"1\" scale=\"0.5\" "
                "dimension=\"6\" posX=\"1.0\" posY=\"2.0\" posZ=\"3.0\" rotX=\"0.0\" rotY=\"0.0\" "
                "rotZ=\"0.0\"></object>",
                Object("d", "1 1.0 2.0 3.0 0.0 0.0 0.0", "8", "6"),
                "    <vehicle id=\"v\" paintjob=\"1\" interior=\"2\" alpha=\"200\" dimension=\"3\" "
                "model=\"411\" plate=\"ZERFT 01\" frozen=\"true\" sirens=\"true\" "
                "upgrades=\"1010,1087\" color=\"5,6,7\" posX=\"1.0\" posY=\"2.0\" posZ=\"3.0\" "
                "rotX=\"10\" rotY=\"20\" rotZ=\"90.0\"></vehicle>",
                "    <removeWorldObject id=\"r\" radius=\"4.0\" interior=\"4\" model=\"5838\" "
                "lodModel=\"6005\" posX=\"1.0\" posY=\"2.0\" posZ=\"3.0\" rotX=\"1\" rotY=\"2\" "
                "rotZ=\"3\"></removeWorldObject>",
                // a second LOD line for the same removal, and one for another id, stand alone
                "    <removeWorldObject id=\"r (2)\" radius=\"4.0\" interior=\"0\" model=\"7000\" "
                "lodModel=\"0\" posX=\"1.0\" posY=\"2.0\" posZ=\"3.0\" rotX=\"0\" rotY=\"0\" "
                "rotZ=\"0\"></removeWorldObject>",
                "    <removeWorldObject id=\"q\" radius=\"4.0\" interior=\"0\" model=\"7001\" "
                "lodModel=\"0\" posX=\"1.0\" posY=\"2.0\" posZ=\"3.0\" rotX=\"0\" rotY=\"0\" "
                "rotZ=\"0\"></removeWorldObject>",
                "    <removeWorldObject id=\"x\" radius=\"4.0\" interior=\"0\" model=\"7002\" "
                "lodModel=\"0\" posX=\"1.0\" posY=\"2.0\" posZ=\"3.0\" rotX=\"0\" rotY=\"0\" "
                "rotZ=\"0\"></removeWorldObject>",
            }));
}

}  // namespace
}  // namespace zerft
