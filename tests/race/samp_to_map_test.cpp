#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "map_to_samp.h"
#include "race_layout.h"
#include "recording_host.h"
#include "samp_to_map.h"

namespace zerft {
namespace {

using testing::LinesOf;
using testing::RecordingHost;
using Lines = std::vector<std::string>;

const Lines kHeader(race::kHeaderLines.begin(), race::kHeaderLines.end());

RecordingHost Convert(const std::string& script, SampFormat format) {
  RecordingHost host;
  SampToMapConverter(format, testing::SevenMsTicks).Run(host, InputText(script));
  return host;
}

// The object blocks of a converted script: the lines between the header and "</map>".
Lines Blocks(const std::string& script, SampFormat format = SampFormat::CreateObject) {
  Lines lines = Convert(script, format).Lines();
  EXPECT_GE(lines.size(), 10u);
  EXPECT_EQ(Lines(lines.begin(), lines.begin() + 9), kHeader);
  EXPECT_EQ(lines.back(), "</map>");
  return Lines(lines.begin() + 9, lines.end() - 1);
}

// The six lines of the block written for object `number`.
Lines Block(int number, const std::string& position, const std::string& rotation,
            const std::string& model) {
  return LinesOf(
      race::ObjectBlock("object(" + std::to_string(number) + ")", position, rotation, model));
}

Lines Join(std::initializer_list<Lines> blocks) {
  Lines all;
  for (const Lines& block : blocks) all.insert(all.end(), block.begin(), block.end());
  return all;
}

// The whole text of a written map, typed out once: the check of the layout's literals, which the
// other tests build their expectations from.
TEST(SampToMap, WritesTheRaceLayout) {
  const std::string map =
      "\r\n"
      "<map mod=\"race\" version=\"1.0\">\r\n"
      "\r\n"
      "  <meta/>\r\n"
      "\r\n"
      "  <options>\r\n"
      "    <respawn>timelimit</respawn>\r\n"
      "  </options>\r\n"
      "\r\n"
      "  <object name=\"object(1)\">\r\n"
      "    <position>249.5 -16.25 13.3</position>\r\n"
      "    <rotation>1.570790 0.000000 0.000000</rotation>\r\n"
      "    <model>971</model>\r\n"
      "  </object>\r\n"
      "\r\n"
      "</map>\r\n";
  EXPECT_EQ(Convert("CreateObject(971,249.5,-16.25,13.3,0,0,90);", SampFormat::CreateObject)
                .output.Text(),
            map);
  EXPECT_EQ(race::RaceMap(race::ObjectBlock("object(1)", "249.5 -16.25 13.3",
                                            "1.570790 0.000000 0.000000", "971")),
            map);
}

const Lines kWorkedExample =
    Join({Block(1, "10.5 -20.25 3.0", "1.570790 0.000000 0.000000", "1337"),
          Block(2, "1.0 2.0 3.0", "3.141581 0.000000 0.794122", "3458")});

TEST(SampToMap, WorkedExampleCreateObject) {
  EXPECT_EQ(Blocks("CreateObject(1337,10.5,-20.25,3.0,0.0,0.0,90.0);\r\n"
                   "CreateObject(3458,1.0,2.0,3.0,45.5,0.0,180.0);//ramp\r\n"),
            kWorkedExample);
}

TEST(SampToMap, WorkedExampleXObjectsHasNoObjectForTheArrayBrace) {
  EXPECT_EQ(Blocks("new Objects[][object_info] = {\r\n"
                   "  {1337,10.5,-20.25,3.0,0.0,0.0,90.0},\r\n"
                   "  {3458,1.0,2.0,3.0,45.5,0.0,180.0}\r\n"
                   "};\r\n",
                   SampFormat::xObjects),
            kWorkedExample);
  // Blanks, tabs and line breaks between the two braces; anything else makes the brace an object.
  EXPECT_EQ(Blocks("= { \t\r\n{1,2,3,4,0,0,0}", SampFormat::xObjects).size(), 6u);
  EXPECT_EQ(Blocks("= {x{1,2,3,4,0,0,0}", SampFormat::xObjects).size(), 12u);
  EXPECT_EQ(Blocks("{  ", SampFormat::xObjects).size(), 6u);
}

struct FieldCase {
  const char* script;
  Lines expected;  // position, rotation and model lines of the only object
};

TEST(SampToMap, FieldsAsRead) {
  const FieldCase cases[] = {
      // each field without the blanks, tabs and line breaks around it
      {"CreateObject(1337, 10.5, -20.25, 3.0, 0.0, 0.0, 90.0);",
       {"10.5 -20.25 3.0", "1.570790 0.000000 0.000000", "1337"}},
      {"CreateObject(1 ,2,3,4,5,6,7);", {"2 3 4", "0.122173 0.104719 0.087266", "1"}},
      {"CreateObject(\t12943,\t111.44530,\r\n\t-188.85941,  0.48440 ,\t0.00000\t,\r\n0,\r\n "
       "270.00000\r\n);",
       {"111.44530 -188.85941 0.48440", "4.712371 0.000000 0.000000", "12943"}},
      {"CreateObject( , 1 ,\t2, 3 x ,4,5,6);", {"1 2 3 x", "0.104719 0.087266 0.069813", ""}},
      {"CreateObject(-5,1,2,3,0,0,0);", {"1 2 3", "0.000000 0.000000 0.000000", "5"}},
      {"CreateObject(007,1,2,3,0,0,0);", {"1 2 3", "0.000000 0.000000 0.000000", "7"}},
      {"CreateObject(0,1,2,3,0,0,0);", {"1 2 3", "0.000000 0.000000 0.000000", "0"}},
      {"CreateObject(1337,1,2,3,4,5,6,300.0);", {"1 2 3", "0.104719 0.087266 0.069813", "1337"}},
      {"CreateObject(1337,1,2);", {"1 2 ", "0.000000 0.000000 0.000000", "1337"}},
      {"CreateObject(1337,1,,3,4,5,6);", {"1  ", "0.000000 0.000000 0.000000", "1337"}},
      {"CreateObject(,1,2,3,4,5,6);", {"1 2 3", "0.104719 0.087266 0.069813", "("}},
      {"CreateObject()", {"  ", "0.000000 0.000000 0.000000", "("}},
      {"CreateObject(1,2,3,4,5,6,78", {"2 3 4", "0.122173 0.104719 0.087266", "1"}},
      {"CreateObject(1,2,3,4,5,6,-30)", {"2 3 4", "-0.523597 0.104719 0.087266", "1"}},
      {"CreateObject(1,2,3,4,5,6,360)", {"2 3 4", "6.283161 0.104719 0.087266", "1"}},
      {"CreaXXXXXXXX(1,2,3,4,5,6,7)", {"2 3 4", "0.122173 0.104719 0.087266", "1"}},
      // rows longer than 64 bytes, as angles with six decimals make them: blanks in either part,
      // an empty field and an early end past the first 64 bytes
      {"CreateObject(1337,1234.567890,-2345.678901,12.345678,-171.888000,-368.779968,371.621857);",
       {"1234.567890 -2345.678901 12.345678", "6.486000 -6.436400 -3.000000", "1337"}},
      {"CreateObject(1337,1234.567890,-2345.678901,12.345678,-171.888000, -368.779968,\t371.621857 "
       ");",
       {"1234.567890 -2345.678901 12.345678", "6.486000 -6.436400 -3.000000", "1337"}},
      {"CreateObject(1337, 1234.567890,-2345.678901,12.345678,-171.888000,-368.779968,371.621857);",
       {"1234.567890 -2345.678901 12.345678", "6.486000 -6.436400 -3.000000", "1337"}},
      {"CreateObject(1337,1234.5678901234567890,-2345.6789012345678901,\t12.345678901234567 "
       ",0,0,0);",
       {"1234.5678901234567890 -2345.6789012345678901 12.345678901234567",
        "0.000000 0.000000 0.000000", "1337"}},
      {"CreateObject(1337, 1234.5678901234567890,-2345.6789012345678901,12.345678901234567,0,0,0);",
       {"1234.5678901234567890 -2345.6789012345678901 12.345678901234567",
        "0.000000 0.000000 0.000000", "1337"}},
      {"CreateObject(13370,1234.5678901,-2345.6789012,1200.3456789,-171.888000,-368.779968,,0);",
       {"1234.5678901 -2345.6789012 1200.3456789", "0.000000 -6.436400 -3.000000", "13370"}},
      {"CreateObject(13370,1234.5678901,-2345.6789012,1200.3456789,-171.888000,-368.779968);",
       {"1234.5678901 -2345.6789012 1200.3456789", "0.000000 -6.436400 -3.000000", "13370"}},
  };
  for (const FieldCase& c : cases) {
    // A row that is closed reads the same with more text after it, when its separators are
    // taken from the bytes ahead in one piece.
    const std::string script(c.script);
    const bool closed = script.back() == ')' || script.back() == ';';
    for (const std::string& after : {std::string(), std::string("\r\n") + std::string(80, ' ')}) {
      if (!closed && !after.empty()) continue;
      const Lines blocks = Blocks(script + after);
      ASSERT_EQ(blocks.size(), 6u) << c.script;
      EXPECT_EQ(blocks[1], "    <position>" + c.expected[0] + "</position>") << c.script;
      EXPECT_EQ(blocks[2], "    <rotation>" + c.expected[1] + "</rotation>") << c.script;
      EXPECT_EQ(blocks[3], "    <model>" + c.expected[2] + "</model>") << c.script;
    }
  }
}

// Fields that run past the 64 bytes after the "(" are read on from where those bytes end, with
// the same rules: a long field anywhere in the row, an empty one after it, a row cut off.
TEST(SampToMap, FieldsBeyondTheBytesAhead) {
  for (int length = 40; length <= 80; ++length) {
    const std::string longText(static_cast<std::size_t>(length), '9');
    const std::string tail = "\r\n" + std::string(100, ' ');
    // The script with `before` the long text and `after` it, then the tail.
    const auto script = [&](std::string_view before, std::string_view after) {
      return std::string(before).append(longText).append(after).append(tail);
    };
    EXPECT_EQ(Blocks(script("CreateObject(1,", ",2,3,4,5,6);")),
              Block(1, longText + " 2 3", "0.104719 0.087266 0.069813", "1"))
        << length;
    EXPECT_EQ(Blocks(std::string("CreateObject(1,2,3,4,5,6,")
                         .append(static_cast<std::size_t>(length), ' ')
                         .append("90);")
                         .append(tail)),
              Block(1, "2 3 4", "1.570790 0.104719 0.087266", "1"))
        << length;
    EXPECT_EQ(Blocks(script("CreateObject(1,", ",,3,4,5,6);")),
              Block(1, longText + "  ", "0.000000 0.000000 0.000000", "1"))
        << length;
    EXPECT_EQ(Blocks(script("CreateObject(", ",2,3,4,5,6,7")),
              Block(1, "2 3 4", "0.122173 0.104719 0.087266", longText))
        << length;
    EXPECT_EQ(Blocks(script("{ ", ",2,3,4,5,6,7}"), SampFormat::xObjects),
              Block(1, "2 3 4", "0.122173 0.104719 0.087266", longText))
        << length;
  }
}

TEST(SampToMap, XObjectsFields) {
  EXPECT_EQ(Blocks("{,1,2,3,4,5,6}", SampFormat::xObjects),
            Block(1, "1 2 3", "0.104719 0.087266 0.069813", ""));
  EXPECT_EQ(Blocks("{}", SampFormat::xObjects), Block(1, "  ", "0.000000 0.000000 0.000000", ""));
}

TEST(SampToMap, MissingClosingParenthesisRunsIntoTheNextLine) {
  const Lines blocks = Blocks("CreateObject(1,2,3\r\nCreateObject(4,5,6,7,8,9,10);");
  Lines first = Block(1, "", "0.139626 0.122173 0.104719", "1");
  first[1] = "    <position>2 3";
  first.insert(first.begin() + 2, "CreateObject(4 5</position>");
  EXPECT_EQ(blocks, Join({first, Block(2, "5 6 7", "0.174532 0.157079 0.139626", "4")}));
}

TEST(SampToMap, NotRecognised) {
  EXPECT_TRUE(Blocks("CreateObject (1,2,3,4,5,6,7);\r\ncreateobject(1,2,3,4,5,6,7);").empty());
  EXPECT_TRUE(Blocks("{1,2,3,4,5,6,7}").empty());
  EXPECT_TRUE(Blocks("CreateObject(1,2,3,4,5,6,7);", SampFormat::xObjects).empty());
}

// The streamer's calls are no form of this reader: it would find none of them.
TEST(SampToMap, TakesNoCreateDynamicObjectForm) {
  EXPECT_THROW(SampToMapConverter{SampFormat::CreateDynamicObject}, std::invalid_argument);
}

TEST(SampToMap, ShortInputs) {
  for (const std::string text : {"", "{"}) {
    RecordingHost host = Convert(text, SampFormat::xObjects);
    EXPECT_EQ(host.Lines().size(), 10u);
    EXPECT_EQ(host.progress, std::vector<int>{100});
    EXPECT_EQ(host.calls, (Lines{"Lock", "Clear", "Unlock", "Caption 7 ms"}));
  }
}

TEST(SampToMap, ProgressOfEveryStep) {
  const std::string script(200, 'x');
  std::vector<int> expected;
  for (int i = 1; i <= 199; ++i) {
    if (expected.empty() || expected.back() != i * 100 / 200) expected.push_back(i * 100 / 200);
  }
  expected.push_back(100);
  EXPECT_EQ(Convert(script, SampFormat::CreateObject).progress, expected);
}

TEST(SampToMap, CreaNearTheEndIsARangeError) {
  for (const std::string tail : {"CreateObj", "CreateObject", "Crea", "CreaXXXXXXX"}) {
    RecordingHost host;
    const std::string script = "CreateObject(1,2,3,4,5,6,7);\r\n" + tail;
    EXPECT_THROW(SampToMapConverter(SampFormat::CreateObject).Run(host, InputText(script)),
                 ERangeError)
        << tail;
    const Lines lines = host.Lines();
    EXPECT_EQ(lines.size(), 15u) << tail;  // the header and one block, no "</map>"
    EXPECT_FALSE(host.locked);
    EXPECT_EQ(host.caption, "title");
    EXPECT_NE(host.progress.back(), 100);
  }
}

TEST(SampToMap, OverflowLeavesNoLineOfTheObject) {
  for (const std::string bad : {"2e40,0,0", "0,-2e40,0", "0,0,2e40"}) {
    RecordingHost host;
    const std::string script = "{1,2,3,4,0,0,0}\r\n{5,6,7,8," + bad + "}";
    EXPECT_THROW(SampToMapConverter(SampFormat::xObjects).Run(host, InputText(script)), EOverflow);
    EXPECT_EQ(host.Lines().size(), 15u);
    EXPECT_FALSE(host.locked);
  }
}

// A map converted to a script and back keeps each object's position, model and rotation where
// they were, up to the rounding to single values and six decimals.
TEST(RoundTrip, MapToScriptToMap) {
  const std::string original = race::RaceMap(
      race::ObjectBlock("object(1)", "249.5 -16.25 13.3", "0.500000 0.000000 1.570796", "971") +
      race::ObjectBlock("object(2)", "-1.5 2.25 +3", "-3.141592 0.250000 6.000000", "18000"));
  for (SampFormat format : {SampFormat::CreateObject, SampFormat::xObjects}) {
    for (bool comments : {true, false}) {
      RecordingHost toScript;
      MapToSampConverter(format, comments).Run(toScript, InputText(original));
      RecordingHost back;
      SampToMapConverter(format).Run(back, InputText(toScript.output.Text()));
      const Lines lines = back.Lines();
      ASSERT_EQ(lines.size(), 22u);
      EXPECT_EQ(lines[10], "    <position>249.5 -16.25 13.3</position>");
      EXPECT_EQ(lines[11], "    <rotation>0.500000 0.000000 1.570796</rotation>");
      EXPECT_EQ(lines[12], "    <model>971</model>");
      EXPECT_EQ(lines[16], "    <position>-1.5 2.25 +3</position>");
      EXPECT_EQ(lines[17], "    <rotation>-3.141592 0.250000 6.000000</rotation>");
      EXPECT_EQ(lines[18], "    <model>18000</model>");
    }
  }
}

// A script as people space it goes to a race map and back to the script's own numbers: the map is
// that of the script written without blanks, and its rows are read back from it.
TEST(SampToMap, RoundTripKeepsTheNumbersOfEverySpacing) {
  const std::string bare =
      "CreateObject(12943,111.44530,-188.85941,0.48440,0.00000,0.00000,270.00000);\r\n"
      "CreateObject(971,-1.5,2,3.25,90,0,-45.5);\r\n";
  const std::string spaced[] = {
      "CreateObject(12943, 111.44530, -188.85941, 0.48440,   0.00000, 0.00000, 270.00000);\r\n"
      "CreateObject(971, -1.5, 2, 3.25, 90, 0, -45.5);\r\n",
      "CreateObject(12943,\t111.44530,\t-188.85941,\t0.48440,\t0.00000,\t0.00000,\t270.00000);\r\n"
      "\tCreateObject(971,\t-1.5,\t2,\t3.25,\t90,\t0,\t-45.5);\r\n",
      "CreateObject( 12943 , 111.44530 , -188.85941 , 0.48440 , 0.00000 , 0.00000 , 270.00000 "
      ");\r\n"
      "CreateObject(\r\n  971,\r\n  -1.5, 2, 3.25,\r\n  90, 0, -45.5\r\n);\r\n",
  };
  const auto roundTrip = [](const std::string& script) {
    RecordingHost map;
    SampToMapConverter(SampFormat::CreateObject).Run(map, InputText(script));
    RecordingHost rows;
    MapToSampConverter(SampFormat::CreateObject, false).Run(rows, InputText(map.output.Text()));
    return std::pair(map.output.Text(), rows.Lines());
  };
  const auto [bareMap, bareRows] = roundTrip(bare);
  // Each angle where it stood, up to the rounding to float and to six decimals both ways.
  EXPECT_EQ(bareRows, (Lines{"CreateObject(12943,111.44530,-188.85941,0.48440,0.000000,"
                             "0.000000,270.000000);",
                             "CreateObject(971,-1.5,2,3.25,89.999985,0.000000,-45.500015);"}));
  for (const std::string& script : spaced) {
    const auto [map, rows] = roundTrip(script);
    EXPECT_EQ(map, bareMap) << script;
    EXPECT_EQ(rows, bareRows) << script;
  }
}

}  // namespace
}  // namespace zerft
