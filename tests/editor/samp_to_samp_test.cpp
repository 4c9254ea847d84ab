#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "object_materials.h"
#include "recording_host.h"
#include "samp_to_editor_map.h"
#include "samp_to_samp.h"

namespace zerft {
namespace {

using testing::RecordingHost;
using Lines = std::vector<std::string>;

struct Result {
  RecordingHost host;
  ConversionReport report;
  Lines lines;
};

Result Convert(const std::string& script, SampToSampOptions options) {
  Result result;
  result.report = SampToSampConverter(std::move(options), testing::SevenMsTicks)
                      .Run(result.host, InputText(script));
  result.lines = result.host.Lines();
  return result;
}

SampToSampOptions Form(SampFormat format) {
  SampToSampOptions options;
  options.format = format;
  return options;
}

// Each texture call, as map makers and the texture editors write it, on an object of each form:
// its own name or its twin's, the object's argument changed, the others copied as written (the
// two text calls' index and text swapped between twins).
TEST(SampToSamp, TextureCallsFollowTheirObjectInEachForm) {
  struct Case {
    std::string call;
    std::string createObject;
    std::string dynamic;
  };
  const Case cases[] = {
      {"SetObjectMaterial(o, 0, 10765, \"airportgnd_sfse\", \"white\", 0xFFFFFFFF);",
       "SetObjectMaterial(tmpobjid, 0, 10765, \"airportgnd_sfse\", \"white\", 0xFFFFFFFF);",
       "SetDynamicObjectMaterial(tmpobjid, 0, 10765, \"airportgnd_sfse\", \"white\", "
       "0xFFFFFFFF);"},
      {"SetDynamicObjectMaterial( o ,1,19297,\"matlights\",\"invisible\" ,0 );",
       "SetObjectMaterial(tmpobjid, 1, 19297, \"matlights\", \"invisible\", 0);",
       "SetDynamicObjectMaterial(tmpobjid, 1, 19297, \"matlights\", \"invisible\", 0);"},
      // The index left out is 0 for the streamer, which needs one.
      {"SetObjectMaterialText(o, \"Hi, there\");",
       "SetObjectMaterialText(tmpobjid, \"Hi, there\");",
       "SetDynamicObjectMaterialText(tmpobjid, 0, \"Hi, there\");"},
      {"SetObjectMaterialText(o, \"A\\\"b(\", 2, OBJECT_MATERIAL_SIZE_256x128,\r\n"
       "\t\"Arial\", 28, 0, 0xFFFF8200, 0xFF000000, OBJECT_MATERIAL_TEXT_ALIGN_CENTER);",
       "SetObjectMaterialText(tmpobjid, \"A\\\"b(\", 2, OBJECT_MATERIAL_SIZE_256x128, \"Arial\", "
       "28, 0, 0xFFFF8200, 0xFF000000, OBJECT_MATERIAL_TEXT_ALIGN_CENTER);",
       "SetDynamicObjectMaterialText(tmpobjid, 2, \"A\\\"b(\", OBJECT_MATERIAL_SIZE_256x128, "
       "\"Arial\", 28, 0, 0xFFFF8200, 0xFF000000, OBJECT_MATERIAL_TEXT_ALIGN_CENTER);"},
      {"SetDynamicObjectMaterialText(o, 0, \"\xcf\xf0\xe8\xe2\xe5\xf2\", 90, \"Arial\", 24, 1, "
       "-1, 0, 1);",
       "SetObjectMaterialText(tmpobjid, \"\xcf\xf0\xe8\xe2\xe5\xf2\", 0, 90, \"Arial\", 24, 1, -1, "
       "0, 1);",
       "SetDynamicObjectMaterialText(tmpobjid, 0, \"\xcf\xf0\xe8\xe2\xe5\xf2\", 90, \"Arial\", 24, "
       "1, -1, 0, 1);"},
      // The "//" comments of a call over several lines would take in the rest of one line.
      {"SetObjectMaterial(o, 0, // the face\n  18646, \"matcolours\", \"grey\", // \"x\", y\n"
       "  0xFF000000 /* black */);",
       "SetObjectMaterial(tmpobjid, 0, 18646, \"matcolours\", \"grey\", 0xFF000000 /* black */);",
       "SetDynamicObjectMaterial(tmpobjid, 0, 18646, \"matcolours\", \"grey\", 0xFF000000 /* black "
       "*/);"},
      // Named arguments keep their order, which names make right for either twin.
      {"SetObjectMaterialText(o, .materialindex = 1, .text = \"x\");",
       "SetObjectMaterialText(tmpobjid, .materialindex = 1, .text = \"x\");",
       "SetDynamicObjectMaterialText(tmpobjid, .materialindex = 1, .text = \"x\");"},
      {"SetObjectMaterial(o, 0, 1, \"a\", \"b\", COLOUR(255) /* red */);",
       "SetObjectMaterial(tmpobjid, 0, 1, \"a\", \"b\", COLOUR(255) /* red */);",
       "SetDynamicObjectMaterial(tmpobjid, 0, 1, \"a\", \"b\", COLOUR(255) /* red */);"},
  };
  for (const Case& c : cases) {
    const std::string script =
        "new o = CreateObject(1337, 1.0, 2.0, 3.0, 0.0, 0.0, 0.0);\r\n" + c.call + "\r\n";
    const Result objects = Convert(script, Form(SampFormat::CreateObject));
    EXPECT_EQ(objects.lines, (Lines{"new tmpobjid;",
                                    "tmpobjid = CreateObject(1337, 1.0, 2.0, 3.0, 0.0, 0.0, 0.0);",
                                    c.createObject}))
        << c.call;
    const Result dynamic = Convert(script, Form(SampFormat::CreateDynamicObject));
    EXPECT_EQ(dynamic.lines,
              (Lines{"new tmpobjid;",
                     "tmpobjid = CreateDynamicObject(1337, 1.0, 2.0, 3.0, 0.0, 0.0, 0.0, -1, -1);",
                     c.dynamic}))
        << c.call;
    EXPECT_EQ(objects.report.problemCount + dynamic.report.problemCount, 0) << c.call;
  }
}

// A texture call finds its object by the variable that the object's call was assigned to last:
// the texture editor's tmpobjid, a variable of its own, an array element written either way.
TEST(SampToSamp, TextureCallsFindTheVariableTheirObjectWentTo) {
  const std::string script =
      "new tmpobjid;\n"
      "tmpobjid = CreateDynamicObject(1, 1.0, 1.0, 1.0, 0.0, 0.0, 0.0);\n"
      "SetDynamicObjectMaterial(tmpobjid, 0, 1, \"a\", \"a\", 0);\n"
      "tmpobjid = CreateDynamicObject(2, 2.0, 2.0, 2.0, 0.0, 0.0, 0.0);\n"
      "SetDynamicObjectMaterial(tmpobjid, 0, 2, \"b\", \"b\", 0);\n"
      "\tnew gate = CreateObject(3, 3.0, 3.0, 3.0, 0.0, 0.0, 0.0);\n"
      "\tdoors[ 2 ] = CreateObject(4, 4.0, 4.0, 4.0, 0.0, 0.0, 0.0);\n"
      "\tSetObjectMaterial(doors[2], 1, 4, \"d\", \"d\", 0);\n"
      "\tSetObjectMaterial(gate, 1, 3, \"c\", \"c\", 0);\n";
  const Result result = Convert(script, Form(SampFormat::CreateObject));
  EXPECT_EQ(result.lines, (Lines{
                              "new tmpobjid;",
                              "tmpobjid = CreateObject(1, 1.0, 1.0, 1.0, 0.0, 0.0, 0.0);",
                              "SetObjectMaterial(tmpobjid, 0, 1, \"a\", \"a\", 0);",
                              "tmpobjid = CreateObject(2, 2.0, 2.0, 2.0, 0.0, 0.0, 0.0);",
                              "SetObjectMaterial(tmpobjid, 0, 2, \"b\", \"b\", 0);",
                              "tmpobjid = CreateObject(3, 3.0, 3.0, 3.0, 0.0, 0.0, 0.0);",
                              "SetObjectMaterial(tmpobjid, 1, 3, \"c\", \"c\", 0);",
                              "tmpobjid = CreateObject(4, 4.0, 4.0, 4.0, 0.0, 0.0, 0.0);",
                              "SetObjectMaterial(tmpobjid, 1, 4, \"d\", \"d\", 0);",
                              "",
                              "// not converted: 1 other lines",
                          }));
  EXPECT_EQ(result.report.problemCount, 0);
}

// A texture call on what is no object converted is a problem naming its line, and goes nowhere.
TEST(SampToSamp, TextureCallsOnNoObjectConvertedAreProblems) {
  const std::string script =
      "SetObjectMaterial(early, 0, 1, \"a\", \"a\", 0);\r\n"
      "new early = CreateObject(1, 1.0, 1.0, 1.0, 0.0, 0.0, 0.0);\r\n"
      "new bad = CreateObject(2, pos[0], 1.0, 1.0, 0.0, 0.0, 0.0);\r\n"
      "SetObjectMaterial(bad, 0, 1, \"a\", \"a\", 0);\r\n"
      "early = CreateVehicle(411, 1.0, 2.0, 3.0, 0.0, 1, 1, -1);\r\n"
      "SetObjectMaterial(early, 0, 1, \"a\", \"a\", 0);\r\n"
      "SetObjectMaterial(5, 0, 1, \"a\", \"a\", 0);\r\n"
      "SetObjectMaterial(early, 0, CreateObject(9, 1.0, 1.0, 1.0, 0.0, 0.0, 0.0), \"a\");\r\n"
      "SetObjectMaterialText(early, \"left \"open\", 1);\r\n"
      "CreateObject(8, 1.0, 1.0, 1.0, 0.0, 0.0, 0.0));\r\n"
      "SetObjectMaterial(early, 0, 1, \"a\"\r\n";
  const Result result = Convert(script, Form(SampFormat::CreateDynamicObject));
  EXPECT_EQ(result.report.problems,
            (Lines{
                "line 1: SetObjectMaterial: \"early\" is not an object that was converted",
                "line 3: CreateObject: x \"pos[0]\" is not a number",
                "line 4: SetObjectMaterial: \"bad\" is not an object that was converted",
                "line 6: SetObjectMaterial: \"early\" is not an object that was converted",
                "line 7: SetObjectMaterial: \"5\" is not an object that was converted",
                "line 8: SetObjectMaterial: holds a call that is read on its own",
                "line 9: SetObjectMaterialText: a string is left open at its line end",
                "line 11: SetObjectMaterial: no closing \")\"",
            }));
  EXPECT_EQ(result.lines[0], "CreateDynamicObject(1, 1.0, 1.0, 1.0, 0.0, 0.0, 0.0, -1, -1);");
  EXPECT_EQ(
      std::count_if(result.lines.begin(), result.lines.end(),
                    [](const std::string& line) { return line.find("Material") != line.npos; }),
      0);
}

// The streamer's arguments: each object's own world, interior and distances where the options
// give none, CreateObject's world being every one; the options' for every object where they
// give them. Going the other way, the world and interior that CreateObject cannot hold stay in
// the comment, without an id where the call had no comment (one made would read back as the
// call's own).
TEST(SampToSamp, StreamerArgumentsAreTheObjectsOwnOrTheOptions) {
  const std::string script =
      "CreateObject(1, 1.0, 2.0, 3.0, 0.0, 0.0, 0.0);\r\n"
      "CreateObject(2, 1.0, 2.0, 3.0, 0.0, 0.0, 0.0, 150.0);\r\n"
      "CreateDynamicObject(3, 1.0, 2.0, 3.0, 0.0, 0.0, 0.0, 7, 2, -1, 250.0, 200.0); // hut\r\n"
      "CreateDynamicObject(4, 1.0, 2.0, 3.0, 0.0, 0.0, 0.0, -1, 0, .drawdistance = 99.0);\r\n"
      "CreateDynamicObjectEx(5, 1.0, 2.0, 3.0, 0.0, 0.0, 0.0, 300.0, 280.0, {4});\r\n";
  const Result dynamic = Convert(script, Form(SampFormat::CreateDynamicObject));
  EXPECT_EQ(dynamic.lines,
            (Lines{
                "CreateDynamicObject(1, 1.0, 2.0, 3.0, 0.0, 0.0, 0.0, -1, -1);",
                "CreateDynamicObject(2, 1.0, 2.0, 3.0, 0.0, 0.0, 0.0, -1, -1, -1, "
                "STREAMER_OBJECT_SD, 150.0);",
                "CreateDynamicObject(3, 1.0, 2.0, 3.0, 0.0, 0.0, 0.0, 7, 2, -1, 250.0, 200.0); "
                "// hut",
                "CreateDynamicObject(4, 1.0, 2.0, 3.0, 0.0, 0.0, 0.0, -1, 0, -1, "
                "STREAMER_OBJECT_SD, 99.0);",
                "CreateDynamicObject(5, 1.0, 2.0, 3.0, 0.0, 0.0, 0.0, 4, -1, -1, 300.0, 280.0);",
            }));
  SampToSampOptions options = Form(SampFormat::CreateDynamicObject);
  options.world = 0;
  options.drawDistance = "300";
  const Result overridden = Convert(script, options);
  for (const std::string& line : overridden.lines) {
    EXPECT_NE(line.find(", 0, "), std::string::npos) << line;
    EXPECT_NE(line.find(", 300.0);"), std::string::npos) << line;
  }
  EXPECT_EQ(overridden.lines[2],
            "CreateDynamicObject(3, 1.0, 2.0, 3.0, 0.0, 0.0, 0.0, 0, 2, -1, 250.0, 300.0); // hut");
  const Result objects = Convert(script, Form(SampFormat::CreateObject));
  EXPECT_EQ(
      objects.lines,
      (Lines{
          "CreateObject(1, 1.0, 2.0, 3.0, 0.0, 0.0, 0.0);",
          "CreateObject(2, 1.0, 2.0, 3.0, 0.0, 0.0, 0.0, 150.0);",
          "CreateObject(3, 1.0, 2.0, 3.0, 0.0, 0.0, 0.0, 200.0); // hut interior=2 dimension=7",
          "CreateObject(4, 1.0, 2.0, 3.0, 0.0, 0.0, 0.0, 99.0);",
          "CreateObject(5, 1.0, 2.0, 3.0, 0.0, 0.0, 0.0, 280.0); // dimension=4",
          "",
          "// not kept: 2 streamdistance",
      }));
  EXPECT_EQ(Convert(objects.lines[4] + "\n", Form(SampFormat::CreateDynamicObject)).lines,
            (Lines{"CreateDynamicObject(5, 1.0, 2.0, 3.0, 0.0, 0.0, 0.0, 4, -1, -1, "
                   "STREAMER_OBJECT_SD, 280.0);"}));
}

// A line keeps its call's comment as the script has it: an id that other lines share, in code
// page 1251 or UTF-8, with the values that the form written cannot carry after it (an attribute
// the tables do not have quoted, so that it reads back as one; of a key given twice the last,
// which the map took); a line whose call had none gets none.
TEST(SampToSamp, CommentsStayAsTheScriptHasThem) {
  const std::string script =
      "CreateDynamicObject(1, 1.0, 1.0, 1.0, 0.0, 0.0, 0.0, 3, -1); // wall\n"
      "CreateDynamicObject(2, 1.0, 1.0, 1.0, 0.0, 0.0, 0.0); // wall\n"
      "CreateDynamicObject(3, 1.0, 1.0, 1.0, 0.0, 0.0, 0.0); //\t\xf1\xf2\xe5\xed\xe0\n"
      "CreateDynamicObject(4, 1.0, 1.0, 1.0, 0.0, 0.0, 0.0); // \xd1\x81\xd1\x82\n"
      "CreateVehicle(411, 1.0, 2.0, 3.0, 0.0, 1, 1, -1); // car\n"
      "CreateVehicle(411, 1.0, 2.0, 3.0, 0.0, 1, 1, -1); // car\n"
      "CreateVehicle(411, 1.0, 2.0, 3.0, 0.0, 1, 1, -1);\n"
      "CreateVehicle(411, 1.0, 2.0, 3.0, 0.0, 1, 1, -1); // \xe0 plate=\xc0\xc1\n"
      "CreateVehicle(411, 1.0, 2.0, 3.0, 0.0, 1, 1, -1); // car locked=\"true\"\n"
      "CreateVehicle(411, 1.0, 2.0, 3.0, 0.0, 1, 1, -1); // \xe1 plate=\xc0 plate=\xc1\xc2\n";
  const Result result = Convert(script, Form(SampFormat::CreateObject));
  EXPECT_EQ(result.lines,
            (Lines{
                "CreateObject(1, 1.0, 1.0, 1.0, 0.0, 0.0, 0.0); // wall dimension=3",
                "CreateObject(2, 1.0, 1.0, 1.0, 0.0, 0.0, 0.0); // wall",
                "CreateObject(3, 1.0, 1.0, 1.0, 0.0, 0.0, 0.0); // \xf1\xf2\xe5\xed\xe0",
                "CreateObject(4, 1.0, 1.0, 1.0, 0.0, 0.0, 0.0); // \xd1\x81\xd1\x82",
                "",
                "// Vehicles",
                "CreateVehicle(411, 1.0, 2.0, 3.0, 0.0, 1, 1, -1); // car",
                "CreateVehicle(411, 1.0, 2.0, 3.0, 0.0, 1, 1, -1); // car",
                "CreateVehicle(411, 1.0, 2.0, 3.0, 0.0, 1, 1, -1);",
                "CreateVehicle(411, 1.0, 2.0, 3.0, 0.0, 1, 1, -1); // \xe0 plate=\xc0\xc1",
                "CreateVehicle(411, 1.0, 2.0, 3.0, 0.0, 1, 1, -1); // car locked=\"true\"",
                "CreateVehicle(411, 1.0, 2.0, 3.0, 0.0, 1, 1, -1); // \xe1 plate=\xc1\xc2",
            }));
}

// Every kind of call keeps its comment's id as the script has it, though other calls share it
// and the blocks written come in another order than the script's; a removal without one keeps
// the id made for it where the removal of its LOD model names it. The script written, read
// again, gives itself.
TEST(SampToSamp, EveryKindKeepsItsCallsId) {
  const std::string script =
      "RemoveBuildingForPlayer(playerid, 5838, 1.0, 2.0, 3.0, 20.0); // r\n"
      "RemoveBuildingForPlayer(playerid, 5839, 1.0, 2.0, 3.0, 20.0); // r lod=true\n"
      "AddPlayerClass(0, 1.0, 2.0, 3.0, 0.0, 0, 0, 0, 0, 0, 0); // r\n"
      "CreateActor(1, 1.0, 2.0, 3.0, 0.0); // r\n"
      "CreatePickup(1240, 2, 1.0, 2.0, 3.0, 0); // r\n"
      "CreatePickup(1240, 2, 1.0, 2.0, 3.0, 0);\n"
      "CreateVehicle(411, 1.0, 2.0, 3.0, 0.0, 1, 1, -1); // r\n"
      "CreateObject(1, 1.0, 2.0, 3.0, 0.0, 0.0, 0.0); // r\n"
      "RemoveBuildingForPlayer(playerid, 5840, 1.0, 2.0, 3.0, 20.0);\n"
      "RemoveBuildingForPlayer(playerid, 5841, 1.0, 2.0, 3.0, 20.0); // lod=true\n"
      "RemoveBuildingForPlayer(playerid, 5842, 1.0, 2.0, 3.0, 20.0);\n";
  const Result result = Convert(script, Form(SampFormat::CreateObject));
  const Lines expected = {
      "CreateObject(1, 1.0, 2.0, 3.0, 0.0, 0.0, 0.0); // r",
      "",
      "// Removed buildings: these calls belong in OnPlayerConnect(playerid)",
      "RemoveBuildingForPlayer(playerid, 5838, 1.0, 2.0, 3.0, 20.0); // r",
      "RemoveBuildingForPlayer(playerid, 5839, 1.0, 2.0, 3.0, 20.0); // r lod=true",
      "RemoveBuildingForPlayer(playerid, 5840, 1.0, 2.0, 3.0, 20.0); // removeWorldObject (1)",
      "RemoveBuildingForPlayer(playerid, 5841, 1.0, 2.0, 3.0, 20.0); // removeWorldObject (1) "
      "lod=true",
      "RemoveBuildingForPlayer(playerid, 5842, 1.0, 2.0, 3.0, 20.0);",
      "",
      "// Vehicles",
      "CreateVehicle(411, 1.0, 2.0, 3.0, 0.0, 1, 1, -1); // r",
      "",
      "// Pickups",
      "CreatePickup(1240, 2, 1.0, 2.0, 3.0, 0); // r",
      "CreatePickup(1240, 2, 1.0, 2.0, 3.0, 0);",
      "",
      "// Actors",
      "CreateActor(1, 1.0, 2.0, 3.0, 0.0); // r",
      "",
      "// Player classes: these calls belong in OnGameModeInit()",
      "AddPlayerClass(0, 1.0, 2.0, 3.0, 0.0, 0, 0, 0, 0, 0, 0); // r",
  };
  EXPECT_EQ(result.lines, expected);
  std::string written;
  for (const std::string& line : result.lines) written += line + "\r\n";
  Lines again = Convert(written, Form(SampFormat::CreateObject)).lines;
  ASSERT_GE(again.size(), 2U);
  EXPECT_EQ(again.back(), "// not converted: 5 other lines");  // the blocks' headings
  again.resize(again.size() - 2);
  EXPECT_EQ(again, expected);
}

// A pickup or an actor that shows in every world or interior (-1, given or the streamer's when
// left out; CreatePickup's interior) keeps it in each form, though a map cannot hold it; one
// given, kept by a comment or set by an option is written as it is.
TEST(SampToSamp, PickupsAndActorsKeepEveryWorld) {
  struct Case {
    std::string call;
    std::string createObject;
    std::string dynamic;
  };
  const Case cases[] = {
      {"CreatePickup(1240, 2, 1.0, 2.0, 3.0, -1);", "CreatePickup(1240, 2, 1.0, 2.0, 3.0, -1);",
       "CreateDynamicPickup(1240, 2, 1.0, 2.0, 3.0, -1, -1);"},
      {"CreatePickup(1240, 2, 1.0, 2.0, 3.0);", "CreatePickup(1240, 2, 1.0, 2.0, 3.0, 0);",
       "CreateDynamicPickup(1240, 2, 1.0, 2.0, 3.0, 0, -1);"},
      {"CreateDynamicPickup(1240, 2, 1.0, 2.0, 3.0);", "CreatePickup(1240, 2, 1.0, 2.0, 3.0, -1);",
       "CreateDynamicPickup(1240, 2, 1.0, 2.0, 3.0, -1, -1);"},
      {"CreateDynamicPickup(1240, 2, 1.0, 2.0, 3.0, .interiorid = 3);",
       "CreatePickup(1240, 2, 1.0, 2.0, 3.0, -1); // p interior=3",
       "CreateDynamicPickup(1240, 2, 1.0, 2.0, 3.0, -1, 3);"},
      {"CreatePickup(1240, 2, 1.0, 2.0, 3.0, 4); // p interior=5",
       "CreatePickup(1240, 2, 1.0, 2.0, 3.0, 4); // p interior=5",
       "CreateDynamicPickup(1240, 2, 1.0, 2.0, 3.0, 4, 5);"},
      {"CreateDynamicActor(1, 1.0, 2.0, 3.0, 0.0);", "CreateActor(1, 1.0, 2.0, 3.0, 0.0);",
       "CreateDynamicActor(1, 1.0, 2.0, 3.0, 0.0, true, 100.0, -1, -1);"},
      {"CreateActor(1, 1.0, 2.0, 3.0, 0.0);", "CreateActor(1, 1.0, 2.0, 3.0, 0.0);",
       "CreateDynamicActor(1, 1.0, 2.0, 3.0, 0.0, true, 100.0, 0, -1);"},
      {"CreateDynamicActor(1, 1.0, 2.0, 3.0, 0.0, true, 100.0, 3, -1);",
       "CreateActor(1, 1.0, 2.0, 3.0, 0.0); // p dimension=3",
       "CreateDynamicActor(1, 1.0, 2.0, 3.0, 0.0, true, 100.0, 3, -1);"},
  };
  for (const Case& c : cases) {
    // The comment's id keeps the made one out of the lines.
    const std::string script =
        c.call.find("//") == std::string::npos ? c.call + " // p\n" : c.call + "\n";
    for (const auto& [format, expected] :
         {std::pair{SampFormat::CreateObject, &c.createObject},
          std::pair{SampFormat::CreateDynamicObject, &c.dynamic}}) {
      const Lines lines = Convert(script, Form(format)).lines;
      ASSERT_EQ(lines.size(), 2U) << c.call;
      const std::string line =
          expected->find("//") == std::string::npos ? *expected + " // p" : *expected;
      EXPECT_EQ(lines[1], line) << c.call;
    }
  }
  SampToSampOptions options = Form(SampFormat::CreateDynamicObject);
  options.world = 2;
  EXPECT_EQ(Convert("CreatePickup(1240, 2, 1.0, 2.0, 3.0, -1);\n", options).lines,
            (Lines{"// Pickups", "CreateDynamicPickup(1240, 2, 1.0, 2.0, 3.0, 2, -1);"}));
}

// The xObjects form has rows, which no texture call can address: the calls are counted, with the
// other lines; removals and vehicles keep their blocks.
TEST(SampToSamp, RowsCountTheTexturesAndKeepTheBlocks) {
  const std::string script =
      "public OnGameModeInit()\n"
      "{\n"
      "    tmpobjid = CreateDynamicObject(1, 1.0, 1.0, 1.0, 0.0, 0.0, 0.0, -1, -1, -1, 300.0);\n"
      "    SetDynamicObjectMaterial(tmpobjid, 0, 1, \"a\", \"a\", 0);\n"
      "    SetDynamicObjectMaterialText(tmpobjid, 1, \"t\");\n"
      "    AddStaticVehicle(522, 1.0, 2.0, 3.0, 45.0, 3, 3); // bike\n"
      "    return 1;\n"
      "}\n"
      "public OnPlayerConnect(playerid)\n"
      "{\n"
      "    RemoveBuildingForPlayer(playerid, 5838, 1.0, 2.0, 3.0, 20.0);\n"
      "    RemoveBuildingForPlayer(playerid, 5839, 1.0, 2.0, 3.0, 20.0);\n"
      "}\n";
  const Result rows = Convert(script, Form(SampFormat::xObjects));
  EXPECT_EQ(rows.lines,
            (Lines{
                "new Objects[][object_info] = {",
                "  {1, 1.0, 1.0, 1.0, 0.0, 0.0, 0.0}",
                "};",
                "",
                "// Removed buildings: these calls belong in OnPlayerConnect(playerid)",
                "RemoveBuildingForPlayer(playerid, 5838, 1.0, 2.0, 3.0, 20.0);",
                "RemoveBuildingForPlayer(playerid, 5839, 1.0, 2.0, 3.0, 20.0);",
                "",
                "// Vehicles",
                "CreateVehicle(522, 1.0, 2.0, 3.0, 45.0, 3, 3, -1); // bike",
                "",
                "// not converted: 1 SetDynamicObjectMaterial, 1 SetDynamicObjectMaterialText, 7 "
                "other lines",
                "// not kept: 1 streamdistance",
            }));
  EXPECT_EQ(rows.report.converted, 4);
  EXPECT_EQ(rows.report.problemCount, 0);
}

// The text's lines that hold no call read, blank lines aside, are counted: a call over several
// lines takes them all up.
TEST(SampToSamp, CountsTheOtherLines) {
  struct Case {
    std::string script;
    std::int64_t other;
  };
  const Case cases[] = {
      {"CreateObject(1, 1.0, 1.0, 1.0, 0.0, 0.0, 0.0);", 0},
      {"\r\n  \t\r\nCreateObject(1, 1.0, 1.0, 1.0, 0.0, 0.0, 0.0);\r\n\r\n", 0},
      {"#include <a_samp>\nCreateObject(1,\n 1.0, 1.0,\n 1.0, 0.0, 0.0, 0.0);\n// end", 2},
      {"new o = CreateObject(1, 1.0, 1.0, 1.0, 0.0, 0.0, 0.0); print(\"x\");\n"
       "SetObjectMaterialText(o,\n\"x\");\nprint(\"y\");",
       1},
  };
  for (const Case& c : cases) {
    const Result result = Convert(c.script, Form(SampFormat::CreateObject));
    std::int64_t counted = 0;
    for (const NameCounts::Entry& entry : result.report.notConverted.Entries()) {
      if (entry.name == "other lines") counted = entry.count;
    }
    EXPECT_EQ(counted, c.other) << c.script;
  }
}

// A map is no script: nothing converts, and nothing is written.
TEST(SampToSamp, AMapConvertsNothing) {
  const Result result = Convert(
      "<map edf:definitions=\"editor_main\">\r\n"
      "    <object id=\"a\" model=\"1\" posX=\"1\" posY=\"2\" posZ=\"3\"></object>\r\n"
      "</map>\r\n",
      Form(SampFormat::CreateObject));
  EXPECT_EQ(result.report.converted, 0);
  EXPECT_EQ(result.report.problemCount, 0);
}

TEST(SampToSamp, RefusesADistanceThatIsNoNumber) {
  SampToSampOptions options = Form(SampFormat::CreateDynamicObject);
  options.streamDistance = "far";
  EXPECT_THROW(SampToSampConverter{options}, ConversionError);
}

// SAMP to an editor map, which holds no textures, counts the texture calls on its objects by
// name, as it always has, all four of them.
TEST(SampToEditorMap, CountsTheFourTextureCallsOnItsObjects) {
  RecordingHost host;
  const ConversionReport report =
      SampToEditorMapConverter(testing::SevenMsTicks)
          .Run(host, InputText("new o = CreateObject(1, 1.0, 1.0, 1.0, 0.0, 0.0, 0.0);\r\n"
                               "SetObjectMaterial(o, 0, 1, \"a\", \"a\", 0);\r\n"
                               "SetObjectMaterialText(o, \"t\");\r\n"
                               "SetDynamicObjectMaterial(o, 0, 1, \"a\", \"a\", 0);\r\n"
                               "SetDynamicObjectMaterialText(o, 0, \"t\");\r\n"
                               "SetObjectMaterialText(o, \"u\");\r\n"));
  EXPECT_EQ(report.notConverted.Text(),
            "1 SetObjectMaterial, 2 SetObjectMaterialText, 1 SetDynamicObjectMaterial, 1 "
            "SetDynamicObjectMaterialText");
}

TEST(ObjectMaterials, VariableKeys) {
  EXPECT_EQ(ObjectVariableKey(" objs[ 3 ]\t"), "objs[3]");
  EXPECT_EQ(ObjectVariableKey("tmpobjid"), "tmpobjid");
  EXPECT_EQ(ObjectVariableKey("3"), "");
  EXPECT_EQ(ObjectVariableKey("objs[i + 1]"), "");
  EXPECT_EQ(ObjectVariableKey("GetObject()"), "");
}

}  // namespace
}  // namespace zerft
