#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "recording_host.h"
#include "samp_to_editor_map.h"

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

// Pickups, actors and player classes, in every call that makes them, as scripts write them:
// the elements in the editor's attribute order, a pickup's type by its model.
TEST(SampToEditorMap, PickupsActorsAndPlayerClasses) {
  const std::string place =
      " posX=\"1.0\" posY=\"2.0\" posZ=\"3.0\" rotX=\"0\" rotY=\"0\" rotZ=\"0\"></pickup>";
  const std::string pickup = " amount=\"100\" respawn=\"10000\"";
  const std::string script =
      "CreatePickup(1240, 2, 1.0, 2.0, 3.0, 0);\r\n"
      "CreatePickup(1242,1,1.5,2.5,3.5);\n"
      "AddStaticPickup(356, 2, 1.0, 2.0, 3.0, 5); // m4 amount=250\r\n"
      "CreateDynamicPickup(1550, 2, 1.0, 2.0, 3.0, 4, 6);\r\n"
      "CreateDynamicPickup(1239, 23, 1.0, 2.0, 3.0, .worldid = 2);\r\n"
      "CreatePickup(model, 2, 1.0, 2.0, 3.0);\r\n"
      "CreateActor(120, 1.0, 2.0, 3.0, 90.0);\r\n"
      "CreateDynamicActor(7,\t1.0, 2.0, 3.0, 45.0, true, 100.0, 3, 4);\r\n"
      "CreateDynamicActor(7, 1.0, 2.0, 3.0, 45.0, false, 50.0);\r\n"
      "AddPlayerClass(280, 1.0, 2.0, 3.0, 90.0, 0, 0, 0, 0, 0, 0);\r\n"
      "AddPlayerClass(0, 1.0, 2.0, 3.0, 45.0, 24, 100, 0, 0, 0, 0); // cj rot=45 interior=1\r\n"
      "AddPlayerClassEx(1, 280, 1.0, 2.0, 3.0, 90.0);\r\n"
      "AddPlayerClassEx(NO_TEAM, 281, 1.0, 2.0, 3.0, 90.0, 0, 0, 0, 0, 0, 0);\r\n"
      "CreatePickup(1240, 2, 1.0, 2.0, 3.0); // h type=custom\r\n"
      "CreatePickup(1240, 2, 1.0, 2.0, 3.0); // r type=random\r\n";
  const Result result = Convert(script);
  EXPECT_EQ(
      result.Elements(),
      (Lines{
          "    <pickup id=\"pickup (1)\" type=\"health\"" + pickup +
              " interior=\"0\" dimension=\"0\"" + place,
          "    <pickup id=\"pickup (2)\" type=\"armor\"" + pickup +
              " interior=\"0\" dimension=\"0\" posX=\"1.5\" posY=\"2.5\" posZ=\"3.5\" rotX=\"0\" "
              "rotY=\"0\" rotZ=\"0\"></pickup>",
          "    <pickup id=\"m4\" type=\"31\" amount=\"250\" respawn=\"10000\" interior=\"0\" "
          "dimension=\"5\"" +
              place,
          "    <pickup id=\"pickup (3)\" type=\"custom\"" + pickup +
              " interior=\"6\" dimension=\"4\" model=\"1550\"" + place,
          "    <pickup id=\"pickup (4)\" type=\"custom\"" + pickup +
              " interior=\"0\" dimension=\"2\" model=\"1239\"" + place,
          "    <ped id=\"ped (1)\" model=\"120\" interior=\"0\" dimension=\"0\" posX=\"1.0\" "
          "posY=\"2.0\" posZ=\"3.0\" rotX=\"0\" rotY=\"0\" rotZ=\"90.0\"></ped>",
          "    <ped id=\"ped (2)\" model=\"7\" interior=\"4\" dimension=\"3\" posX=\"1.0\" "
          "posY=\"2.0\" posZ=\"3.0\" rotX=\"0\" rotY=\"0\" rotZ=\"45.0\"></ped>",
          "    <ped id=\"ped (3)\" model=\"7\" interior=\"0\" dimension=\"0\" posX=\"1.0\" "
          "posY=\"2.0\" posZ=\"3.0\" rotX=\"0\" rotY=\"0\" rotZ=\"45.0\"></ped>",
          "    <spawnpoint id=\"spawnpoint (1)\" skin=\"280\" interior=\"0\" dimension=\"0\" "
          "posX=\"1.0\" posY=\"2.0\" posZ=\"3.0\" rotZ=\"90.0\"></spawnpoint>",
          // An older map's angle comes back as rot, and stands alone.
          "    <spawnpoint id=\"cj\" skin=\"0\" interior=\"1\" dimension=\"0\" posX=\"1.0\" "
          "posY=\"2.0\" posZ=\"3.0\" rot=\"45\"></spawnpoint>",
          "    <spawnpoint id=\"spawnpoint (2)\" skin=\"280\" interior=\"0\" dimension=\"0\" "
          "posX=\"1.0\" posY=\"2.0\" posZ=\"3.0\" rotZ=\"90.0\"></spawnpoint>",
          "    <spawnpoint id=\"spawnpoint (3)\" skin=\"281\" interior=\"0\" dimension=\"0\" "
          "posX=\"1.0\" posY=\"2.0\" posZ=\"3.0\" rotZ=\"90.0\"></spawnpoint>",
          // A comment's type=custom makes the call's model the pickup's.
          "    <pickup id=\"h\" type=\"custom\"" + pickup +
              " interior=\"0\" dimension=\"0\" model=\"1240\"" + place,
          // A type that MTA picks at random has no SAMP pickup: the call's own stands.
          "    <pickup id=\"r\" type=\"health\"" + pickup + " interior=\"0\" dimension=\"0\"" +
              place,
          // What the map has no place for: another pickup type, an actor's own values, a
          // class's weapons and team.
          "    <!-- not kept: 3 type, 1 invulnerable, 1 health, 1 weapon1, 1 weapon1_ammo, 1 "
          "teamid -->",
      }));
  EXPECT_EQ(result.report.converted, 14);
  EXPECT_EQ(result.report.problems,
            (Lines{"line 6: CreatePickup: model \"model\" is not a number"}));
}

// The root of the map a script came from comes back from the script's first line, in any
// encoding; a line that does not read as a start tag is no root.
TEST(SampToEditorMap, RootFromTheFirstLine) {
  const std::string call = "CreateActor(7, 1.0, 2.0, 3.0, 0.0);\r\n";
  struct Case {
    std::string first;
    std::string root;
  };
  const Case cases[] = {
      {"// <map edf:definitions=\"race,editor_main\">",
       "<map edf:definitions=\"race,editor_main\">"},
      {"// <map mod=\"deathmatch\" a=\"&lt;&amp;&quot;\">\t",
       "<map mod=\"deathmatch\" a=\"&lt;&amp;&quot;\">"},
      {"// <map name=\"\xD1\xF2\xE5\xED\xE0\">",
       "<map name=\"\xD0\xA1\xD1\x82\xD0\xB5\xD0\xBD\xD0\xB0\">"},
      {"\xEF\xBB\xBF// <map a=\"1\">", "<map a=\"1\">"},
      {"// <map a=\"1\" a=\"2\">", "<map edf:definitions=\"editor_main\">"},
      {"// <map a=\"<\">", "<map edf:definitions=\"editor_main\">"},
      {"// <map a=1>", "<map edf:definitions=\"editor_main\">"},
      {"// <map", "<map edf:definitions=\"editor_main\">"},
      {"//<map a=\"1\">", "<map edf:definitions=\"editor_main\">"},
  };
  for (const Case& c : cases) {
    const Lines lines = ConvertAsIs(c.first + "\r\n" + call).host.Lines();
    ASSERT_FALSE(lines.empty()) << c.first;
    EXPECT_EQ(lines.front(), c.root) << c.first;
  }
  // A root of another name ends with its own end tag.
  const Lines other = ConvertAsIs("// <world a=\"1\">\r\n" + call).host.Lines();
  ASSERT_FALSE(other.empty());
  EXPECT_EQ(other.front(), "<world a=\"1\">");
  EXPECT_EQ(other.back(), "</world>");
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
