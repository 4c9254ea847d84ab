#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor_map_reader.h"
#include "editor_map_to_samp.h"
#include "recording_host.h"

namespace zerft {
namespace {

using testing::RecordingHost;
using Lines = std::vector<std::string>;

std::string Map(const Lines& elements) {
  std::string map = "<map edf:definitions=\"editor_main\">\r\n";
  for (const std::string& element : elements) map += "    " + element + "\r\n";
  return map + "</map>\r\n";
}

struct Result {
  RecordingHost host;
  ConversionReport report;
  Lines Output() const { return host.Lines(); }
};

Result Convert(const std::string& map, const EditorToSampOptions& options = {}) {
  Result result;
  result.report =
      EditorMapToSampConverter(options, testing::SevenMsTicks).Run(result.host, InputText(map));
  return result;
}

EditorToSampOptions Format(SampFormat format, bool comments = true) {
  EditorToSampOptions options;
  options.format = format;
  options.comments = comments;
  return options;
}

const Lines kElements = {
    "<object id=\"wall (1)\" breakable=\"true\" interior=\"0\" collisions=\"true\" alpha=\"255\" "
    "doublesided=\"false\" model=\"1337\" scale=\"1\" dimension=\"0\" posX=\"249.5\" "
    "posY=\"-16.25\" posZ=\"13\" rotX=\"0\" rotY=\"0\" rotZ=\"90\"></object>",
    "<marker id=\"m\" type=\"checkpoint\" posX=\"1\" posY=\"2\" posZ=\"3\"></marker>",
    "<removeWorldObject id=\"removeWorldObject (ci_watertank01) (1)\" radius=\"22.796053\" "
    "interior=\"0\" model=\"5838\" lodModel=\"6005\" posX=\"895.25781\" posY=\"-1256.9297\" "
    "posZ=\"31.23438\" rotX=\"0\" rotY=\"0\" rotZ=\"0\"></removeWorldObject>",
    "<vehicle id=\"car\" paintjob=\"3\" interior=\"0\" alpha=\"255\" dimension=\"0\" "
    "model=\"411\" plate=\"\" frozen=\"false\" sirens=\"false\" upgrades=\"\" color=\"6,1\" "
    "posX=\"1\" posY=\"2\" posZ=\"3\" rotX=\"0\" rotY=\"0\" rotZ=\"180\"></vehicle>",
    "<object id=\"wall (2)\" model=\"980\" posX=\"10\" posY=\"20\" posZ=\"30\"/>",
    "<spawnpoint id=\"s\" vehicle=\"411\" posX=\"1\" posY=\"2\" posZ=\"3\"/>",
    "<marker id=\"m2\" posX=\"1\" posY=\"2\" posZ=\"3\"/>",
    "<removeWorldObject id=\"r2\" radius=\"5\" model=\"1\" lodModel=\"0\" posX=\"1\" posY=\"2\" "
    "posZ=\"3\"/>",
};

const Lines kAfterObjects = {
    "",
    "// Removed buildings: these calls belong in OnPlayerConnect(playerid)",
    "RemoveBuildingForPlayer(playerid, 5838, 895.25781, -1256.9297, 31.23438, 22.796053); // "
    "removeWorldObject (ci_watertank01) (1)",
    "RemoveBuildingForPlayer(playerid, 6005, 895.25781, -1256.9297, 31.23438, 22.796053); // "
    "removeWorldObject (ci_watertank01) (1) lod=true",
    "RemoveBuildingForPlayer(playerid, 1, 1.0, 2.0, 3.0, 5.0); // r2",
    "",
    "// Vehicles",
    "CreateVehicle(411, 1.0, 2.0, 3.0, 180.0, 6, 1, -1); // car",
    "",
    "// not converted: 2 marker, 1 spawnpoint",
};

Lines Joined(Lines lines, const Lines& more) {
  lines.insert(lines.end(), more.begin(), more.end());
  return lines;
}

TEST(EditorMapToSamp, EveryFormat) {
  const std::string map = Map(kElements);
  EXPECT_EQ(Convert(map, Format(SampFormat::CreateObject)).Output(),
            Joined({"CreateObject(1337, 249.5, -16.25, 13.0, 0.0, 0.0, 90.0); // wall (1)",
                    "CreateObject(980, 10.0, 20.0, 30.0, 0.0, 0.0, 0.0); // wall (2)"},
                   kAfterObjects));
  EXPECT_EQ(
      Convert(map, Format(SampFormat::CreateDynamicObject)).Output(),
      Joined({"CreateDynamicObject(1337, 249.5, -16.25, 13.0, 0.0, 0.0, 90.0, 0, 0); // wall (1)",
              "CreateDynamicObject(980, 10.0, 20.0, 30.0, 0.0, 0.0, 0.0, 0, 0); // wall (2)"},
             kAfterObjects));
  EXPECT_EQ(Convert(map, Format(SampFormat::xObjects)).Output(),
            Joined({"new Objects[][object_info] = {",
                    "  {1337, 249.5, -16.25, 13.0, 0.0, 0.0, 90.0}, // wall (1)",
                    "  {980, 10.0, 20.0, 30.0, 0.0, 0.0, 0.0} // wall (2)", "};"},
                   kAfterObjects));
}

TEST(EditorMapToSamp, WithoutComments) {
  EXPECT_EQ(
      Convert(Map(kElements), Format(SampFormat::xObjects, false)).Output(),
      (Lines{"new Objects[][object_info] = {", "  {1337, 249.5, -16.25, 13.0, 0.0, 0.0, 90.0},",
             "  {980, 10.0, 20.0, 30.0, 0.0, 0.0, 0.0}", "};", "",
             "// Removed buildings: these calls belong in OnPlayerConnect(playerid)",
             "RemoveBuildingForPlayer(playerid, 5838, 895.25781, -1256.9297, 31.23438, "
             "22.796053);",
             "RemoveBuildingForPlayer(playerid, 6005, 895.25781, -1256.9297, 31.23438, "
             "22.796053);",
             "RemoveBuildingForPlayer(playerid, 1, 1.0, 2.0, 3.0, 5.0);", "", "// Vehicles",
             "CreateVehicle(411, 1.0, 2.0, 3.0, 180.0, 6, 1, -1);", "",
             "// not converted: 2 marker, 1 spawnpoint"}));
}

TEST(EditorMapToSamp, BlocksOnlyForWhatThereIs) {
  const std::string vehicle = "<vehicle model=\"411\" posX=\"1\" posY=\"2\" posZ=\"3\"/>";
  EXPECT_EQ(Convert(Map({vehicle})).Output(),
            (Lines{"// Vehicles", "CreateVehicle(411, 1.0, 2.0, 3.0, 0.0, -1, -1, -1);"}));
  EXPECT_EQ(Convert(Map({vehicle}), Format(SampFormat::xObjects)).Output(),
            (Lines{"// Vehicles", "CreateVehicle(411, 1.0, 2.0, 3.0, 0.0, -1, -1, -1);"}));
  EXPECT_EQ(Convert(Map({"<checkpoint/>"})).Output(), (Lines{"// not converted: 1 checkpoint"}));
  EXPECT_EQ(Convert(Map({})).Output(), Lines{});
  EXPECT_EQ(Convert("<map edf:definitions=\"editor_main\"/>").Output(), Lines{});
  EXPECT_EQ(Convert("<map/>").Output(), Lines{});
  // Another root comes back from the script's first line, written with the first call.
  EXPECT_EQ(Convert("<map mod=\"race\"/>").Output(), Lines{});
  EXPECT_EQ(Convert("<map mod=\"race\"><marker/></map>").Output(),
            (Lines{"// not converted: 1 marker"}));
  EXPECT_EQ(Convert("<map mod=\"race\" a=\"&lt;&quot;\"><ped model=\"7\" posX=\"1\" posY=\"2\" "
                    "posZ=\"3\"/></map>")
                .Output(),
            (Lines{"// <map mod=\"race\" a=\"&lt;&quot;\">", "", "// Actors",
                   "CreateActor(7, 1.0, 2.0, 3.0, 0.0);"}));
}

TEST(EditorMapToSamp, RunFrame) {
  Result result = Convert(Map(kElements), Format(SampFormat::xObjects));
  EXPECT_EQ(result.host.calls, (Lines{"Lock", "Clear", "Unlock", "Caption 7 ms"}));
  EXPECT_FALSE(result.host.locked);
  ASSERT_FALSE(result.host.progress.empty());
  EXPECT_EQ(result.host.progress.back(), 100);
  for (std::size_t k = 0; k + 1 < result.host.progress.size(); ++k) {
    EXPECT_LT(result.host.progress[k], 100);
    EXPECT_LE(result.host.progress[k], result.host.progress[k + 1]);
  }
  EXPECT_EQ(result.report.converted, 5);
  EXPECT_EQ(result.report.problemCount, 0);
  EXPECT_EQ(result.report.notConverted.Text(), "2 marker, 1 spawnpoint");
}

TEST(EditorMapToSamp, TagAndAttributeSpellings) {
  const std::string line = "CreateObject(1, 2.0, 3.0, 4.0, 0.0, 0.0, 0.0); // a";
  const std::string spellings[] = {
      "<object id=\"a\" model=\"1\" posX=\"2\" posY=\"3\" posZ=\"4\"></object>",
      "<object id=\"a\" model=\"1\" posX=\"2\" posY=\"3\" posZ=\"4\"/>",
      "<object posZ=\"4\" posY=\"3\" posX=\"2\" model=\"1\" id=\"a\" />",
      "<object id='a' model='1' posX='2' posY='3' posZ='4'/>",
      "<object\r\n\tid = \"a\"\r\n\tmodel=\"1\" posX=\"2\" posY=\"3\" posZ=\"4\"\r\n/>",
      "<object id=\"&#97;\" model=\"&#x31;\" posX=\"2\" posY=\"3\" posZ=\"4\"/>",
      "<object id=\"a\" model=\" 1 \" posX=\"2\" posY=\"3\" posZ=\"4\"/>",
      "<object id=\"a\" model=\"1\" posX=\"2\" posY=\"3\" posZ=\"4\"><child posX=\"9\"/>text"
      "</object>",
  };
  for (const std::string& element : spellings) {
    EXPECT_EQ(Convert(Map({element})).Output(), (Lines{line})) << element;
  }
  // Attributes that the tables do not have for the kind are kept as they are, quoted.
  EXPECT_EQ(Convert(Map({"<object id=\"a\" model=\"1\" posX=\"2\" posY=\"3\" posZ=\"4\" "
                         "unknown=\"x\" edf:parent=\"p\" plate=\"\"/>"}))
                .Output(),
            (Lines{line + " unknown=\"x\" edf:parent=\"p\" plate=\"\""}));
  // Another root, a declaration, comments; elements nested deeper are no children of the map.
  EXPECT_EQ(Convert("<?xml version=\"1.0\"?>\n<!-- made by hand -->\n<map mod=\"deathmatch\">"
                    "<group><object id=\"deep\" model=\"2\" posX=\"2\" posY=\"3\" posZ=\"4\"/>"
                    "</group><object id=\"a\" model=\"1\" posX=\"2\" posY=\"3\" posZ=\"4\"/>"
                    "</map>")
                .Output(),
            (Lines{"// <map mod=\"deathmatch\">", line, "", "// not converted: 1 group"}));
}

TEST(EditorMapToSamp, NumberSpellings) {
  struct Case {
    const char* posX;
    const char* written;
  };
  const Case cases[] = {
      {"1", "1.0"},
      {"1.5", "1.5"},
      {"-0", "-0.0"},
      {"007.25", "007.25"},
      {"1e2", "100.0"},
      {"2.5E-1", "0.25"},
      {"+3", "3.0"},
      {".5", "0.5"},
      {"5.", "5.0"},
      {"1e-7", "0.0000001"},
      {"123.456789012345678", "123.456789012345678"},
  };
  for (const Case& c : cases) {
    const std::string map = Map({std::string("<object model=\"7\" posX=\"") + c.posX +
                                 "\" posY=\"0\" posZ=\"0\" rotZ=\"" + c.posX + "\"/>"});
    EXPECT_EQ(Convert(map).Output(), (Lines{"CreateObject(7, " + std::string(c.written) +
                                            ", 0.0, 0.0, 0.0, 0.0, " + c.written + ");"}))
        << c.posX;
  }
  // Whole numbers spelled otherwise become integers where an integer is due.
  EXPECT_EQ(Convert(Map({"<object model=\"1.0e3\" posX=\"0\" posY=\"0\" posZ=\"0\" "
                         "dimension=\"2.0\" interior=\"+1\"/>"}),
                    Format(SampFormat::CreateDynamicObject))
                .Output(),
            (Lines{"CreateDynamicObject(1000, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 2, 1);"}));
}

TEST(EditorMapToSamp, WorldInteriorAndDistances) {
  const std::string map =
      Map({"<object id=\"a\" model=\"1\" posX=\"2\" posY=\"3\" posZ=\"4\" "
           "interior=\"5\" dimension=\"6\"/>"});
  struct Case {
    std::optional<int> world;
    std::optional<int> interior;
    const char* stream;
    const char* draw;
    const char* tail;
  };
  const Case cases[] = {
      {{}, {}, "", "", "6, 5"},
      {-1, {}, "", "", "-1, 5"},
      {{}, -1, "", "", "6, -1"},
      {0, 3, "", "", "0, 3"},
      {{}, {}, "300", "", "6, 5, -1, 300.0"},
      {{}, {}, "300", "1.5e2", "6, 5, -1, 300.0, 150.0"},
      {{}, {}, "", "150", "6, 5, -1, STREAMER_OBJECT_SD, 150.0"},
  };
  for (const Case& c : cases) {
    EditorToSampOptions options = Format(SampFormat::CreateDynamicObject);
    options.world = c.world;
    options.interior = c.interior;
    options.streamDistance = c.stream;
    options.drawDistance = c.draw;
    EXPECT_EQ(Convert(map, options).Output(),
              (Lines{"CreateDynamicObject(1, 2.0, 3.0, 4.0, 0.0, 0.0, 0.0, " + std::string(c.tail) +
                     "); // a"}))
        << c.tail;
  }
  // Without worldid and interiorid arguments, the values go into the comment.
  EditorToSampOptions options;
  EXPECT_EQ(Convert(map, options).Output(),
            (Lines{"CreateObject(1, 2.0, 3.0, 4.0, 0.0, 0.0, 0.0); // a interior=5 dimension=6"}));
  options.world = 0;
  options.interior = -1;
  EXPECT_EQ(Convert(map, options).Output(),
            (Lines{"CreateObject(1, 2.0, 3.0, 4.0, 0.0, 0.0, 0.0); // a interior=-1"}));
}

TEST(EditorMapToSamp, DistanceThatIsNoNumber) {
  EditorToSampOptions options = Format(SampFormat::CreateDynamicObject);
  options.streamDistance = "far";
  EXPECT_THROW(
      {
        try {
          EditorMapToSampConverter converter(options);
        } catch (const ConversionError& error) {
          EXPECT_STREQ(error.what(), "stream distance \"far\" is not a number");
          throw;
        }
      },
      ConversionError);
  options.streamDistance = "";
  options.drawDistance = "1,5";
  try {
    EditorMapToSampConverter converter(options);
    ADD_FAILURE();
  } catch (const ConversionError& error) {
    EXPECT_STREQ(error.what(), "draw distance \"1,5\" is not a number");
  }
}

TEST(EditorMapToSamp, KeptValuesInTheComment) {
  struct Case {
    std::string attributes;
    std::string line;
  };
  const std::string object = "model=\"1\" posX=\"0\" posY=\"0\" posZ=\"0\"";
  const std::string call = "CreateDynamicObject(1, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0, 0); // o";
  const Case objects[] = {
      {"scale=\"1.0\" alpha=\"255\" doublesided=\"false\" collisions=\"true\" "
       "breakable=\"true\" frozen=\"false\"",
       call},
      {"scale=\"0.5\"", call + " scale=0.5"},
      {"scale=\"2e0\" alpha=\"100\"", call + " scale=2e0 alpha=100"},
      {"doublesided=\"true\" collisions=\"false\" breakable=\"false\" frozen=\"true\"",
       call + " doublesided=true collisions=false breakable=false frozen=true"},
      {"collisions=\"FALSE\"", call + " collisions=FALSE"},
      {"scale=\" 3 \"", call + " scale=\" 3 \""},
  };
  for (const Case& c : objects) {
    EXPECT_EQ(Convert(Map({"<object id=\"o\" " + object + " " + c.attributes + "/>"}),
                      Format(SampFormat::CreateDynamicObject))
                  .Output(),
              (Lines{c.line}))
        << c.attributes;
  }
  const std::string vehicle = "CreateVehicle(411, 0.0, 0.0, 0.0, 90.0, ";
  const Case vehicles[] = {
      {"", vehicle + "-1, -1, -1); // v"},
      {"color=\"\"", vehicle + "-1, -1, -1); // v"},
      {"color=\"5\"", vehicle + "5, -1, -1); // v"},
      {"color=\"5, 6\"", vehicle + "5, 6, -1); // v"},
      {"color=\"5 6\"", vehicle + "5, 6, -1); // v"},
      {"color=\"5,6,7\"", vehicle + "-1, -1, -1); // v color=5,6,7"},
      {"color=\"5,6,7,8,9\"", vehicle + "5, 6, -1); // v color=5,6,7,8,9"},
      {"color=\"37 1 0 0\"", vehicle + "37, 1, -1); // v color=\"37 1 0 0\""},
      {"color=\"5,6,7,8\"", vehicle + "5, 6, -1); // v color=5,6,7,8"},
      {"color=\"-1,6\"", vehicle + "-1, 6, -1); // v color=-1,6"},
      {"color=\"5,-1\"", vehicle + "5, -1, -1); // v color=5,-1"},
      {"color=\"255,0,0,0,0,255\"", vehicle + "-1, -1, -1); // v color=255,0,0,0,0,255"},
      {"rotX=\"10\" rotY=\"-0\"", vehicle + "-1, -1, -1); // v rotX=10"},
      {"paintjob=\"3\" alpha=\"255\" plate=\"\" upgrades=\"\" frozen=\"false\" sirens=\"false\"",
       vehicle + "-1, -1, -1); // v"},
      {"paintjob=\"1\" alpha=\"200\" plate=\"ZERFT 01\" upgrades=\"1010,1087\" frozen=\"true\" "
       "sirens=\"true\" interior=\"2\" dimension=\"3\"",
       vehicle + "-1, -1, -1); // v interior=2 dimension=3 paintjob=1 alpha=200 plate=\"ZERFT 01\" "
                 "frozen=true sirens=true upgrades=1010,1087"},
  };
  for (const Case& c : vehicles) {
    EXPECT_EQ(Convert(Map({"<vehicle id=\"v\" model=\"411\" posX=\"0\" posY=\"0\" posZ=\"0\" "
                           "rotZ=\"90\" " +
                           c.attributes + "/>"}))
                  .Output(),
              (Lines{"// Vehicles", c.line}))
        << c.attributes;
  }
  EXPECT_EQ(
      Convert(Map({"<removeWorldObject id=\"r\" radius=\"1\" model=\"2\" posX=\"0\" posY=\"0\" "
                   "posZ=\"0\" interior=\"4\" rotX=\"0\" rotY=\"0.0\" rotZ=\"45\"/>"}))
          .Output(),
      (Lines{"// Removed buildings: these calls belong in OnPlayerConnect(playerid)",
             "RemoveBuildingForPlayer(playerid, 2, 0.0, 0.0, 0.0, 1.0); // r interior=4 rotZ=45"}));
}

TEST(EditorMapToSamp, IdsInComments) {
  struct Case {
    std::string id;  // as XML text
    std::string comment;
  };
  const Case cases[] = {
      {"стена (1)", " // стена (1)"},
      {"a &quot;b&quot;", " // a \"b\""},
      {"&quot;quoted", " // \"\\\"quoted\""},
      {"a=b", " // \"a=b\""},
      {"tab&#9;and&#10;line", " // \"tab\\x09and\\x0Aline\""},
      {" lead", " // \" lead\""},
      {"&lt;&amp;&gt;", " // <&>"},
      {"", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(
        Convert(Map({"<object id=\"" + c.id + "\" model=\"1\" posX=\"0\" posY=\"0\" posZ=\"0\"/>"}))
            .Output(),
        (Lines{"CreateObject(1, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0);" + c.comment}))
        << c.id;
  }
  EXPECT_EQ(
      Convert(Map({"<object model=\"1\" posX=\"0\" posY=\"0\" posZ=\"0\" scale=\"2\"/>"})).Output(),
      (Lines{"CreateObject(1, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0); // scale=2"}));
}

TEST(EditorMapToSamp, SkippedElements) {
  struct Case {
    std::string element;
    std::string problem;
  };
  const std::string at = "posX=\"1\" posY=\"2\" posZ=\"3\"";
  const Case cases[] = {
      {"<object id=\"a\" posX=\"1\" posY=\"2\" posZ=\"3\"/>", "object \"a\": no model"},
      {"<object id=\"a\" model=\"1\" posX=\"1\" posZ=\"3\"/>", "object \"a\": no posY"},
      {"<object model=\"1\" posX=\"1\" posY=\"2\"/>", "object: no posZ"},
      {"<object id=\"a\" model=\"1.5\" " + at + "/>",
       "object \"a\": model \"1.5\" is not a whole number"},
      {"<object id=\"a\" model=\"x\" " + at + "/>", "object \"a\": model \"x\" is not a number"},
      {"<object id=\"a\" model=\"1\" posX=\"1,5\" posY=\"2\" posZ=\"3\"/>",
       "object \"a\": posX \"1,5\" is not a number"},
      {"<object id=\"a\" model=\"1\" posX=\"\" posY=\"2\" posZ=\"3\"/>",
       "object \"a\": posX \"\" is not a number"},
      {"<object id=\"a\" model=\"1\" posX=\"1e39\" posY=\"2\" posZ=\"3\"/>",
       "object \"a\": posX \"1e39\" is out of range"},
      {"<object id=\"a\" model=\"99999999999\" " + at + "/>",
       "object \"a\": model \"99999999999\" is out of range"},
      {"<removeWorldObject id=\"r\" model=\"1\" " + at + "/>",
       "removeWorldObject \"r\": no radius"},
      {"<vehicle id=\"v\" " + at + "/>", "vehicle \"v\": no model"},
      {"<vehicle id=\"v\" model=\"411\" posX=\"-->20.77\" posY=\"2\" posZ=\"3\"/>",
       "vehicle \"v\": posX \"-->20.77\" is not a number"},
      {"<object id=\"" + std::string(50, 'x') + "\" " + at + "/>",
       "object \"" + std::string(40, 'x') + "...\": no model"},
      {"<object id=\"" + std::string(13, 'x') + "стена\" " + at + "/>",
       "object \"" + std::string(13, 'x') + "стена\": no model"},
      {"<object id=\"" + std::string(39, 'x') + "ы\" " + at + "/>",
       "object \"" + std::string(39, 'x') + "...\": no model"},
  };
  const std::string good = "<object id=\"g\" model=\"1\" posX=\"0\" posY=\"0\" posZ=\"0\"/>";
  for (const Case& c : cases) {
    // The element before and the one after are converted; the bad one is left out.
    Result result = Convert(Map({good, c.element, good}));
    EXPECT_EQ(result.Output(), (Lines{"CreateObject(1, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0); // g",
                                      "CreateObject(1, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0); // g"}))
        << c.element;
    EXPECT_EQ(result.report.problems, (Lines{"line 3: " + c.problem})) << c.element;
    EXPECT_EQ(result.report.converted, 2);
  }
}

// A value of an optional attribute that MTA cannot read is its default there: the element is
// converted with the default, which the comment then does not keep, and a warning names it.
TEST(EditorMapToSamp, OptionalValuesThatAreNoNumbersConvertAsTheirDefaults) {
  struct Case {
    std::string element;
    std::string line;
    std::string warning;
  };
  const std::string at = "posX=\"1\" posY=\"2\" posZ=\"3\"";
  const std::string object = "CreateObject(1, 1.0, 2.0, 3.0, ";
  const std::string vehicle = "CreateVehicle(411, 1.0, 2.0, 3.0, ";
  const Case cases[] = {
      {"<object id=\"a\" model=\"1\" " + at + " rotY=\"up\" rotZ=\"90\"/>",
       object + "0.0, 0.0, 90.0); // a", "object \"a\": rotY \"up\" is not a number; 0 used"},
      {"<object id=\"a\" model=\"1\" " + at + " rotX=\"\"/>", object + "0.0, 0.0, 0.0); // a",
       "object \"a\": rotX \"\" is not a number; 0 used"},
      {"<object id=\"a\" model=\"1\" " + at + " interior=\"0.5\"/>",
       object + "0.0, 0.0, 0.0); // a",
       "object \"a\": interior \"0.5\" is not a whole number; 0 used"},
      {"<object id=\"a\" model=\"1\" " + at + " dimension=\"all\" scale=\"2\"/>",
       object + "0.0, 0.0, 0.0); // a scale=2",
       "object \"a\": dimension \"all\" is not a number; 0 used"},
      {"<object id=\"a\" model=\"1\" " + at + " scale=\"big\"/>", object + "0.0, 0.0, 0.0); // a",
       "object \"a\": scale \"big\" is not a number; 1 used"},
      {"<object id=\"a\" model=\"1\" " + at + " alpha=\"0.5\"/>", object + "0.0, 0.0, 0.0); // a",
       "object \"a\": alpha \"0.5\" is not a whole number; 255 used"},
      {"<object id=\"a\" model=\"1\" " + at + " alpha=\"1e10\"/>", object + "0.0, 0.0, 0.0); // a",
       "object \"a\": alpha \"1e10\" is out of range; 255 used"},
      {"<removeWorldObject id=\"r\" radius=\"1\" model=\"1\" lodModel=\"x\" " + at + "/>",
       "RemoveBuildingForPlayer(playerid, 1, 1.0, 2.0, 3.0, 1.0); // r",
       "removeWorldObject \"r\": lodModel \"x\" is not a number; 0 used"},
      // The three values that the issue found in published maps.
      {"<vehicle id=\"v\" model=\"411\" " + at + " rotX=\"\" rotZ=\"90\"/>",
       vehicle + "90.0, -1, -1, -1); // v", "vehicle \"v\": rotX \"\" is not a number; 0 used"},
      {"<vehicle id=\"v\" model=\"411\" " + at + " paintjob=\"false\" plate=\"A\"/>",
       vehicle + "0.0, -1, -1, -1); // v plate=A",
       "vehicle \"v\": paintjob \"false\" is not a number; 3 used"},
      {"<vehicle id=\"v\" model=\"411\" " + at + " color=\"red\"/>",
       vehicle + "0.0, -1, -1, -1); // v",
       "vehicle \"v\": color \"red\" is not a list of whole numbers; random colours used"},
      {"<vehicle id=\"v\" model=\"411\" " + at + " color=\"1,x\"/>",
       vehicle + "0.0, -1, -1, -1); // v",
       "vehicle \"v\": color \"1,x\" is not a list of whole numbers; random colours used"},
  };
  for (const Case& c : cases) {
    Result result = Convert(Map({c.element}));
    const Lines output = result.Output();
    ASSERT_FALSE(output.empty()) << c.element;
    EXPECT_EQ(output.back(), c.line) << c.element;
    EXPECT_EQ(result.report.warnings, (Lines{"line 2: " + c.warning})) << c.element;
    EXPECT_EQ(result.report.problemCount, 0) << c.element;
    EXPECT_EQ(result.report.converted, 1) << c.element;
  }
  // Colours are split at commas and blanks alike, runs of them one separator.
  Result split = Convert(Map({"<vehicle model=\"411\" " + at + " color=\" 37,, 1\t\"/>"}));
  EXPECT_EQ(split.Output().back(), vehicle + "0.0, 37, 1, -1);");
  EXPECT_TRUE(split.report.warnings.empty());
}

// Pickups, peds and spawn points, as the editor and hand-edited deathmatch maps hold them, in
// the block of their calls: the plain call and the streamer's.
TEST(EditorMapToSamp, PickupsPedsAndSpawnpoints) {
  struct Case {
    std::string element;
    std::string block;
    std::string line;     // CreateObject and xObjects
    std::string dynamic;  // CreateDynamicObject; empty: the same line
    std::string warning;  // empty: none
  };
  const std::string at = "posX=\"1\" posY=\"2\" posZ=\"3\"";
  const std::string pickups = "// Pickups";
  const std::string actors = "// Actors";
  const std::string classes = "// Player classes: these calls belong in OnGameModeInit()";
  const Case cases[] = {
      // The editor's own line, every value at its default.
      {"<pickup id=\"pickup (1)\" type=\"health\" amount=\"100\" respawn=\"10000\" "
       "interior=\"0\" dimension=\"0\" " +
           at + " rotX=\"0\" rotY=\"0\" rotZ=\"0\"></pickup>",
       pickups, "CreatePickup(1240, 2, 1.0, 2.0, 3.0, 0); // pickup (1)",
       "CreateDynamicPickup(1240, 2, 1.0, 2.0, 3.0, 0, 0); // pickup (1)", ""},
      {"<pickup id=\"a\" type=\"armor\" amount=\"50\" respawn=\"3000\" " + at + "/>", pickups,
       "CreatePickup(1242, 2, 1.0, 2.0, 3.0, 0); // a amount=50 respawn=3000",
       "CreateDynamicPickup(1242, 2, 1.0, 2.0, 3.0, 0, 0); // a amount=50 respawn=3000", ""},
      // A weapon by its id, the weapon's own model; a weapon of no model kept by its type.
      {"<pickup id=\"w\" type=\"31\" amount=\"250\" " + at + "/>", pickups,
       "CreatePickup(356, 2, 1.0, 2.0, 3.0, 0); // w amount=250",
       "CreateDynamicPickup(356, 2, 1.0, 2.0, 3.0, 0, 0); // w amount=250", ""},
      {"<pickup id=\"w\" type=\"1\" " + at + "/>", pickups,
       "CreatePickup(331, 2, 1.0, 2.0, 3.0, 0); // w",
       "CreateDynamicPickup(331, 2, 1.0, 2.0, 3.0, 0, 0); // w", ""},
      {"<pickup id=\"w\" type=\"46\" " + at + "/>", pickups,
       "CreatePickup(371, 2, 1.0, 2.0, 3.0, 0); // w",
       "CreateDynamicPickup(371, 2, 1.0, 2.0, 3.0, 0, 0); // w", ""},
      {"<pickup id=\"c\" type=\"custom\" model=\"1550\" interior=\"3\" dimension=\"7\" " + at +
           "/>",
       pickups, "CreatePickup(1550, 2, 1.0, 2.0, 3.0, 7); // c interior=3",
       "CreateDynamicPickup(1550, 2, 1.0, 2.0, 3.0, 7, 3); // c", ""},
      // A custom pickup of a weapon's model reads back as that weapon: the comment keeps it.
      {"<pickup id=\"c\" type=\"custom\" model=\"356\" " + at + "/>", pickups,
       "CreatePickup(356, 2, 1.0, 2.0, 3.0, 0); // c type=custom model=356",
       "CreateDynamicPickup(356, 2, 1.0, 2.0, 3.0, 0, 0); // c type=custom model=356", ""},
      // A model beside a type that gives its own is kept, and so is a rotation.
      {"<pickup id=\"h\" type=\"health\" model=\"1550\" rotZ=\"45\" " + at + "/>", pickups,
       "CreatePickup(1240, 2, 1.0, 2.0, 3.0, 0); // h model=1550 rotZ=45",
       "CreateDynamicPickup(1240, 2, 1.0, 2.0, 3.0, 0, 0); // h model=1550 rotZ=45", ""},
      // Values that MTA reads as their defaults.
      {"<pickup id=\"p\" type=\"heal\" " + at + "/>", pickups,
       "CreatePickup(1240, 2, 1.0, 2.0, 3.0, 0); // p",
       "CreateDynamicPickup(1240, 2, 1.0, 2.0, 3.0, 0, 0); // p",
       "pickup \"p\": type \"heal\" is not a pickup type; health used"},
      {"<pickup id=\"p\" type=\"armor\" amount=\"\" " + at + "/>", pickups,
       "CreatePickup(1242, 2, 1.0, 2.0, 3.0, 0); // p",
       "CreateDynamicPickup(1242, 2, 1.0, 2.0, 3.0, 0, 0); // p",
       "pickup \"p\": amount \"\" is not a number; 100 used"},
      {"<pickup id=\"p\" type=\"armor\" respawn=\"soon\" " + at + "/>", pickups,
       "CreatePickup(1242, 2, 1.0, 2.0, 3.0, 0); // p",
       "CreateDynamicPickup(1242, 2, 1.0, 2.0, 3.0, 0, 0); // p",
       "pickup \"p\": respawn \"soon\" is not a number; 10000 used"},
      {"<ped id=\"ped (1)\" model=\"120\" interior=\"0\" dimension=\"0\" " + at +
           " rotX=\"0\" rotY=\"0\" rotZ=\"90\"></ped>",
       actors, "CreateActor(120, 1.0, 2.0, 3.0, 90.0); // ped (1)",
       "CreateDynamicActor(120, 1.0, 2.0, 3.0, 90.0, true, 100.0, 0, 0); // ped (1)", ""},
      {"<ped id=\"p\" model=\"7\" dimension=\"2\" frozen=\"true\" alpha=\"100\" " + at + "/>",
       actors, "CreateActor(7, 1.0, 2.0, 3.0, 0.0); // p dimension=2 alpha=100 frozen=true",
       "CreateDynamicActor(7, 1.0, 2.0, 3.0, 0.0, true, 100.0, 2, 0); // p alpha=100 frozen=true",
       ""},
      {"<ped id=\"p\" model=\"7\" rotZ=\"\" " + at + "/>", actors,
       "CreateActor(7, 1.0, 2.0, 3.0, 0.0); // p",
       "CreateDynamicActor(7, 1.0, 2.0, 3.0, 0.0, true, 100.0, 0, 0); // p",
       "ped \"p\": rotZ \"\" is not a number; 0 used"},
      {"<spawnpoint id=\"s\" skin=\"280\" interior=\"0\" dimension=\"0\" " + at +
           " rotX=\"0\" rotY=\"0\" rotZ=\"90\"/>",
       classes, "AddPlayerClass(280, 1.0, 2.0, 3.0, 90.0, 0, 0, 0, 0, 0, 0); // s", "", ""},
      // Older maps give the angle as rot; it comes back in its place.
      {"<spawnpoint id=\"s\" skin=\"0\" rot=\"45\" interior=\"1\" " + at + "/>", classes,
       "AddPlayerClass(0, 1.0, 2.0, 3.0, 45.0, 0, 0, 0, 0, 0, 0); // s interior=1 rot=45", "", ""},
      // A deathmatch spawn point without a skin or a vehicle is CJ's.
      {"<spawnpoint id=\"s\" " + at + "/>", classes,
       "AddPlayerClass(0, 1.0, 2.0, 3.0, 0.0, 0, 0, 0, 0, 0, 0); // s", "", ""},
      {"<spawnpoint id=\"s\" skin=\"cj\" " + at + "/>", classes,
       "AddPlayerClass(0, 1.0, 2.0, 3.0, 0.0, 0, 0, 0, 0, 0, 0); // s", "",
       "spawnpoint \"s\": skin \"cj\" is not a number; 0 used"},
      // Attributes the tables do not have are kept by their names.
      {"<vehicle id=\"v\" model=\"411\" locked=\"true\" engine=\"false\" " + at + "/>",
       "// Vehicles",
       "CreateVehicle(411, 1.0, 2.0, 3.0, 0.0, -1, -1, -1); // v locked=\"true\" "
       "engine=\"false\"",
       "", ""},
  };
  for (const Case& c : cases) {
    for (const SampFormat format :
         {SampFormat::CreateObject, SampFormat::xObjects, SampFormat::CreateDynamicObject}) {
      Result result = Convert(Map({c.element}), Format(format));
      const std::string& line =
          format == SampFormat::CreateDynamicObject && !c.dynamic.empty() ? c.dynamic : c.line;
      EXPECT_EQ(result.Output(), (Lines{c.block, line})) << c.element;
      EXPECT_EQ(result.report.warnings, c.warning.empty() ? Lines{} : Lines{"line 2: " + c.warning})
          << c.element;
      EXPECT_EQ(result.report.problemCount, 0) << c.element;
      EXPECT_EQ(result.report.converted, 1) << c.element;
    }
  }
  // What has no SAMP counterpart is counted; a pickup that needs its model is left out without
  // it, and so is one without a position.
  Result left = Convert(Map({"<spawnpoint id=\"r\" vehicle=\"411\" " + at + "/>",
                             "<pickup id=\"x\" type=\"random\" " + at + "/>",
                             "<pickup id=\"c\" type=\"custom\" " + at + "/>",
                             "<ped id=\"p\" posX=\"1\" posY=\"2\" posZ=\"3\"/>",
                             "<pickup id=\"h\" type=\"health\" posX=\"1\" posY=\"2\"/>"}));
  EXPECT_EQ(left.Output(), (Lines{"// not converted: 1 spawnpoint, 1 random pickup"}));
  EXPECT_EQ(left.report.problems,
            (Lines{"line 4: pickup \"c\": no model", "line 5: ped \"p\": no model",
                   "line 6: pickup \"h\": no posZ"}));
  // The blocks in their order, after the objects.
  EXPECT_EQ(
      Convert(Map({"<spawnpoint skin=\"1\" " + at + "/>", "<ped model=\"2\" " + at + "/>",
                   "<pickup type=\"health\" " + at + "/>", "<object model=\"3\" " + at + "/>"}))
          .Output(),
      (Lines{"CreateObject(3, 1.0, 2.0, 3.0, 0.0, 0.0, 0.0);", "", pickups,
             "CreatePickup(1240, 2, 1.0, 2.0, 3.0, 0);", "", actors,
             "CreateActor(2, 1.0, 2.0, 3.0, 0.0);", "", classes,
             "AddPlayerClass(1, 1.0, 2.0, 3.0, 0.0, 0, 0, 0, 0, 0, 0);"}));
}

TEST(EditorMapToSamp, ProblemsAreCountedPastThoseKept) {
  Lines elements(ConversionReport::kMaxProblems + 5, "<object/>");
  Result result = Convert(Map(elements));
  EXPECT_EQ(result.report.problemCount,
            static_cast<std::int64_t>(ConversionReport::kMaxProblems) + 5);
  EXPECT_EQ(result.report.problems.size(), ConversionReport::kMaxProblems);
  EXPECT_EQ(result.report.problems.back(),
            "line " + std::to_string(ConversionReport::kMaxProblems + 1) + ": object: no model");
}

TEST(EditorMapToSamp, NotWellFormed) {
  struct Case {
    std::string map;
    std::string message;
  };
  const std::string object = "<object id=\"a\" model=\"1\" posX=\"0\" posY=\"0\" posZ=\"0\"/>";
  const Case cases[] = {
      {"", "line 1: no element found"},
      {"<map>\r\n" + object + "\r\n", "line 3: no element found"},
      {"<map>\r\n" + object + "\r\n</mop>", "line 3: mismatched tag"},
      {"<map>\r\n<object id=\"a\" id=\"b\"/></map>", "line 2: duplicate attribute"},
      {"<map>\r\n\r\n<object id=\"a & b\"/></map>", "line 3: not well-formed (invalid token)"},
      {"<map>&nbsp;</map>", "line 1: undefined entity"},
      {"<map/><map/>", "line 1: junk after document element"},
      {"<?xml version=\"1.0\" encoding=\"koi8-r\"?><map/>", "line 1: unknown encoding"},
      // bytes that are no UTF-8 in a map that declares no other encoding
      {"<map>\r\n<object id=\"\xD1\xF2\xE5\xED\xE0\"/></map>",
       "line 2: not well-formed (invalid token)"},
  };
  for (const Case& c : cases) {
    RecordingHost host;
    try {
      EditorMapToSampConverter({}, testing::SevenMsTicks).Run(host, InputText(c.map));
      ADD_FAILURE() << c.map;
    } catch (const XmlError& error) {
      EXPECT_EQ(error.what(), c.message) << c.map;
    }
    // The run ends as any failed run does: unlocked, the caption left.
    EXPECT_EQ(host.calls, (Lines{"Lock", "Clear", "Unlock"})) << c.map;
  }
  // What was converted before the fault is written.
  RecordingHost host;
  EXPECT_THROW(
      EditorMapToSampConverter({}).Run(host, InputText("<map>" + object +
                                                       "<marker/><vehicle model=\"411\" "
                                                       "posX=\"1\" posY=\"2\" posZ=\"3\"/><")),
      XmlError);
  EXPECT_EQ(host.Lines(),
            (Lines{"CreateObject(1, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0); // a", "", "// Vehicles",
                   "CreateVehicle(411, 1.0, 2.0, 3.0, 0.0, -1, -1, -1);", "",
                   "// not converted: 1 marker"}));
}

// The characters of `text` (ASCII or two-byte UTF-8 Cyrillic) as UTF-16.
std::string Utf16(std::string_view text, bool littleEndian) {
  std::string out = littleEndian ? "\xFF\xFE" : "\xFE\xFF";
  for (std::size_t i = 0; i < text.size(); ++i) {
    unsigned code = static_cast<unsigned char>(text[i]);
    if (code >= 0xC0) code = ((code & 0x1F) << 6) | (static_cast<unsigned char>(text[++i]) & 0x3F);
    const char high = static_cast<char>(code >> 8);
    const char low = static_cast<char>(code & 0xFF);
    out += littleEndian ? low : high;
    out += littleEndian ? high : low;
  }
  return out;
}

TEST(EditorMapToSamp, Encodings) {
  const std::string element = "<object id=\"стена\" model=\"1\" posX=\"0\" posY=\"0\" posZ=\"0\"/>";
  const Lines expected = {"CreateObject(1, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0); // стена"};
  EXPECT_EQ(Convert(Map({element})).Output(), expected);
  EXPECT_EQ(Convert("\xEF\xBB\xBF" + Map({element})).Output(), expected);
  EXPECT_EQ(Convert(Utf16(Map({element}), true)).Output(), expected);
  EXPECT_EQ(Convert(Utf16(Map({element}), false)).Output(), expected);
  EXPECT_EQ(
      Convert(Utf16("<?xml version=\"1.0\" encoding=\"UTF-16\"?>" + Map({element}), true)).Output(),
      expected);
  // "стена" in code page 1251, which the declaration names.
  const std::string cp1251 =
      "<object id=\"\xF1\xF2\xE5\xED\xE0\" model=\"1\" posX=\"0\" posY=\"0\" "
      "posZ=\"0\"/>";
  EXPECT_EQ(
      Convert("<?xml version=\"1.0\" encoding=\"windows-1251\"?>\r\n" + Map({cp1251})).Output(),
      expected);
  EXPECT_EQ(Convert("<?xml version=\"1.0\" encoding=\"CP1251\"?>\r\n" + Map({cp1251})).Output(),
            expected);
  EXPECT_EQ(
      Convert("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><map><object id=\"\xE9\" model=\"1\" "
              "posX=\"0\" posY=\"0\" posZ=\"0\"/></map>")
          .Output(),
      (Lines{"CreateObject(1, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0); // \xC3\xA9"}));
}

TEST(EditorMapToSamp, NotConvertedKinds) {
  Lines elements;
  for (int k = 0; k < 3; ++k) elements.push_back("<marker/>");
  elements.push_back("<точка/>");
  elements.push_back("<checkpoint/>");
  elements.push_back("<marker/>");
  EXPECT_EQ(Convert(Map(elements)).Output(),
            (Lines{"// not converted: 4 marker, 1 точка, 1 checkpoint"}));
}

}  // namespace
}  // namespace zerft
