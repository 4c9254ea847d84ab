// The run of a request: the map form it takes, the converter it runs and what that run reports.

#include "dispatch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor_map_reader.h"
#include "output_text.h"

namespace zerft::app {
namespace {

// A host that keeps the output, and whether the run asked for its line count.
class MemoryHost : public ConversionHost {
 public:
  void LockControls() override {}
  void UnlockControls() override {}
  void ClearOutput() override { output.Clear(); }
  void AddOutputLine(std::string_view text) override { output.AddLine(text); }
  std::int64_t OutputLineCount() override {
    countAsked = true;
    return output.LineCount();
  }
  void DeleteOutputLine(std::int64_t index) override { output.DeleteLine(index); }
  void SetProgress(int) override {}
  void SetCaption(std::string_view) override {}

  OutputText output;
  bool countAsked = false;
};

const std::string kEditorMap =
    "<map edf:definitions=\"editor_main\">\r\n"
    "    <object id=\"стена\" model=\"1337\" posX=\"1\" posY=\"2.5\" posZ=\"3\" rotZ=\"90\" "
    "dimension=\"2\" interior=\"3\" scale=\"2\"/>\r\n"
    "</map>\r\n";
const std::string kRaceMap =
    "<map>\r\n  <object name=\"o\">\r\n    <position>1 2 3</position>\r\n"
    "    <rotation>0 0 0</rotation>\r\n    <model>971</model>\r\n  </object>\r\n</map>\r\n";

ConversionRequest Request(Direction direction, MapChoice map,
                          std::optional<SampFormat> format = std::nullopt) {
  ConversionRequest request;
  request.direction = direction;
  request.map = map;
  request.format = format;
  return request;
}

struct RunResult {
  std::string output;
  std::vector<std::string> problems;
  bool countAsked;
};

RunResult RunOf(const ConversionRequest& request, const std::string& input,
                FrontEnd speaker = FrontEnd::kCommandLine) {
  MemoryHost host;
  const ConversionReport report =
      Convert(request, MapFormOf(request, input), host, InputText(input), speaker);
  return {host.output.Text(), report.problems, host.countAsked};
}

TEST(MapFormOf, TheFormChosenOrTheOneFound) {
  EXPECT_EQ(MapFormOf(Request(Direction::kMapToSamp, MapChoice::kAuto), kEditorMap),
            MapForm::kEditor);
  EXPECT_EQ(MapFormOf(Request(Direction::kMapToSamp, MapChoice::kAuto), kRaceMap), MapForm::kRace);
  EXPECT_EQ(MapFormOf(Request(Direction::kMapToSamp, MapChoice::kEditor), kRaceMap),
            MapForm::kEditor);
  EXPECT_EQ(MapFormOf(Request(Direction::kMapToSamp, MapChoice::kRace), kEditorMap),
            MapForm::kRace);
}

// Only the xObjects closing step of a race map counts the lines; a host that is told no count is
// needed is never asked for one.
TEST(CountsOutputLines, OnlyRaceMapToXObjects) {
  for (const Direction direction : {Direction::kMapToSamp, Direction::kSampToMap}) {
    for (const MapForm form : {MapForm::kRace, MapForm::kEditor}) {
      for (const SampFormat format : {SampFormat::CreateObject, SampFormat::xObjects}) {
        const ConversionRequest request = Request(direction, MapChoice::kAuto, format);
        EXPECT_EQ(CountsOutputLines(request, form), direction == Direction::kMapToSamp &&
                                                        form == MapForm::kRace &&
                                                        format == SampFormat::xObjects);
      }
    }
  }
  const ConversionRequest rows =
      Request(Direction::kMapToSamp, MapChoice::kRace, SampFormat::xObjects);
  EXPECT_TRUE(RunOf(rows, kRaceMap).countAsked);
  const ConversionRequest editorRows =
      Request(Direction::kMapToSamp, MapChoice::kAuto, SampFormat::xObjects);
  EXPECT_FALSE(CountsOutputLines(editorRows, MapForm::kEditor));
  EXPECT_FALSE(RunOf(editorRows, kEditorMap).countAsked);
}

TEST(Convert, TakesEachConverterWithTheRequestsOptions) {
  ConversionRequest dynamic =
      Request(Direction::kMapToSamp, MapChoice::kAuto, SampFormat::CreateDynamicObject);
  dynamic.comments = false;
  dynamic.editor.world = 5;
  dynamic.editor.streamDistance = "300";
  EXPECT_EQ(RunOf(dynamic, kEditorMap).output,
            "CreateDynamicObject(1337, 1.0, 2.5, 3.0, 0.0, 0.0, 90.0, 5, 3, -1, 300.0);\r\n");

  EXPECT_EQ(RunOf(Request(Direction::kMapToSamp, MapChoice::kAuto), kEditorMap).output,
            "CreateObject(1337, 1.0, 2.5, 3.0, 0.0, 0.0, 90.0); // стена interior=3 dimension=2 "
            "scale=2\r\n");
  EXPECT_EQ(RunOf(Request(Direction::kMapToSamp, MapChoice::kAuto), kRaceMap).output,
            "CreateObject(971,1,2,3,0.000000,0.000000,0.000000);//o\r\n");

  const RunResult editorMap =
      RunOf(Request(Direction::kSampToMap, MapChoice::kEditor),
            "CreateDynamicObject(1337, 1.0, 2.5, 3.0, 0.0, 0.0, 90.0, 2, 0); // wall\r\n");
  EXPECT_NE(editorMap.output.find("<object id=\"wall\""), std::string::npos) << editorMap.output;
  EXPECT_TRUE(editorMap.problems.empty());

  const RunResult raceMap =
      RunOf(Request(Direction::kSampToMap, MapChoice::kRace, SampFormat::xObjects),
            "new Objects[][object_info] = {\r\n  {980,10,20,30,0,0,90}\r\n};\r\n");
  EXPECT_NE(raceMap.output.find("<model>980</model>"), std::string::npos) << raceMap.output;
  EXPECT_TRUE(raceMap.problems.empty());
}

// A race map run that found nothing says so in its speaker's words; one that left elements out
// names them, and only them.
TEST(Convert, RaceRunThatFindsNothingGetsAProblem) {
  const std::string script = "CreateObject(1337, 1.0, 2.5, 3.0, 0.0, 0.0, 90.0);\r\n";
  const ConversionRequest toSamp = Request(Direction::kMapToSamp, MapChoice::kRace);
  EXPECT_EQ(RunOf(toSamp, script, FrontEnd::kCommandLine).problems,
            std::vector<std::string>{
                "no race map objects found; this looks like a SAMP script: use samp2mta"});
  EXPECT_EQ(RunOf(toSamp, script, FrontEnd::kWindow).problems,
            std::vector<std::string>{
                "no race map objects found; this looks like a SAMP script: press SAMPtoMTA"});
  EXPECT_EQ(RunOf(Request(Direction::kSampToMap, MapChoice::kRace, SampFormat::xObjects), script)
                .problems,
            std::vector<std::string>{
                "no SAMP objects found; this looks like CreateObject calls: use --format "
                "createobject"});

  const RunResult leftOut = RunOf(
      toSamp, "<object name=\"o1\">\n\t<position>1 2 3</position>\n</object>\n", FrontEnd::kWindow);
  EXPECT_EQ(leftOut.problems, std::vector<std::string>{"object \"o1\" (line 1): no rotation"});
  EXPECT_EQ(leftOut.output, "");

  // An editor map that holds no element says so in an editor run's words; one whose elements
  // have no counterpart names them in its output, which says it all.
  const ConversionRequest editorToSamp = Request(Direction::kMapToSamp, MapChoice::kEditor);
  EXPECT_EQ(RunOf(editorToSamp, "<map></map>\r\n").problems,
            std::vector<std::string>{"no editor map elements found"});
  const RunResult markers = RunOf(
      editorToSamp, "<map>\r\n<marker id=\"m\" posX=\"1\" posY=\"2\" posZ=\"3\"/>\r\n</map>\r\n");
  EXPECT_TRUE(markers.problems.empty());
  EXPECT_EQ(markers.output, "// not converted: 1 marker\r\n");
}

// An editor run on a text of another kind converts nothing and names the kind: a script or an
// empty text, which are no XML, gives no XML error but that; a race 1.0 map its form besides its
// objects' problems; a map given to SAMP to map, and a script of nothing it reads, say so too.
TEST(Convert, EditorRunThatFindsNothingGetsAProblem) {
  const ConversionRequest toSamp = Request(Direction::kMapToSamp, MapChoice::kEditor);
  const ConversionRequest toMap = Request(Direction::kSampToMap, MapChoice::kEditor);
  const std::string raceMap =
      "<map>\n<object name=\"o1\">\n\t<position>1 2 3</position>\n\t<rotation>0 0 0</rotation>\n"
      "\t<model>1337</model>\n</object>\n</map>\n";
  const struct {
    ConversionRequest request;
    std::string input;
    FrontEnd speaker;
    std::vector<std::string> problems;
  } cases[] = {
      {toSamp,
       "AddPlayerClass(280, 1.0, 2.0, 3.0, 90.0, 0, 0, 0, 0, 0, 0);\n",
       FrontEnd::kWindow,
       {"no editor map elements found; this looks like a SAMP script: press SAMPtoMTA"}},
      {toSamp,
       "  {1337, 1.0, 2.0, 3.0, 0.0, 0.0, 0.0},\n",
       FrontEnd::kCommandLine,
       {"no editor map elements found; this looks like a SAMP script: use samp2mta"}},
      {toSamp, " \t\r\n", FrontEnd::kWindow, {"no editor map elements found; the text is empty"}},
      {toSamp,
       raceMap,
       FrontEnd::kWindow,
       {"line 2: object: no model",
        "no editor map elements found; this looks like a race 1.0 map: choose race 1.0"}},
      {toMap,
       raceMap,
       FrontEnd::kCommandLine,
       {"no SAMP calls found; this looks like a map: use mta2samp"}},
      {toMap,
       "<map edf:definitions=\"editor_main\">\r\n    <ped id=\"p\" model=\"1\" posX=\"1\" "
       "posY=\"2\" posZ=\"3\"></ped>\r\n</map>\r\n",
       FrontEnd::kWindow,
       {"no SAMP calls found; this looks like a map: press MTAtoSAMP"}},
      {toMap,
       "SetPlayerPos(playerid, 1.0, 2.0, 3.0);\n",
       FrontEnd::kWindow,
       {"no SAMP calls found"}},
      {toMap, "", FrontEnd::kWindow, {"no SAMP calls found; the text is empty"}},
  };
  for (const auto& c : cases) {
    const RunResult run = RunOf(c.request, c.input, c.speaker);
    EXPECT_EQ(run.problems, c.problems) << c.input;
  }
  // Another text that is no XML is an XML error, as before.
  EXPECT_THROW(RunOf(toSamp, "<map><object id=\"a\"</map>"), XmlError);
}

}  // namespace
}  // namespace zerft::app

namespace zerft::app {
namespace {

// samp2samp takes the request's form and options, and a text with nothing to convert says what
// it looks like, in its speaker's words and language.
TEST(Convert, SampToSampTakesTheOptionsAndSaysWhatATextWithoutCallsIs) {
  ConversionRequest request =
      Request(Direction::kSampToSamp, MapChoice::kEditor, SampFormat::CreateDynamicObject);
  request.editor.interior = 0;
  request.editor.drawDistance = "200";
  EXPECT_EQ(RunOf(request,
                  "tmpobjid = CreateObject(1337, 1.0, 2.5, 3.0, 0.0, 0.0, 90.0);\r\n"
                  "SetObjectMaterial(tmpobjid, 0, 1, \"a\", \"b\", 0);\r\n")
                .output,
            "new tmpobjid;\r\n"
            "tmpobjid = CreateDynamicObject(1337, 1.0, 2.5, 3.0, 0.0, 0.0, 90.0, -1, 0, -1, "
            "STREAMER_OBJECT_SD, 200.0);\r\n"
            "SetDynamicObjectMaterial(tmpobjid, 0, 1, \"a\", \"b\", 0);\r\n");

  const ConversionRequest plain = Request(Direction::kSampToSamp, MapChoice::kEditor);
  EXPECT_EQ(RunOf(plain, kEditorMap).problems,
            std::vector<std::string>{"no SAMP objects found; this looks like a map: use mta2samp"});
  EXPECT_EQ(
      RunOf(plain, kRaceMap, FrontEnd::kWindow).problems,
      std::vector<std::string>{"no SAMP objects found; this looks like a map: press MTAtoSAMP"});
  EXPECT_EQ(RunOf(plain, "main() { print(\"hi\"); }\r\n").problems,
            std::vector<std::string>{"no SAMP objects found"});
  EXPECT_EQ(RunOf(plain, " \r\n").problems,
            std::vector<std::string>{"no SAMP objects found; the text is empty"});
  // Rows are read as well as calls: no hint to choose a form.
  EXPECT_TRUE(RunOf(plain, "{980, 1.0, 2.0, 3.0, 0.0, 0.0, 0.0},\r\n").problems.empty());

  MemoryHost host;
  const ConversionReport russian = Convert(plain, MapForm::kEditor, host, InputText(kEditorMap),
                                           FrontEnd::kWindow, Language::kRussian);
  ASSERT_EQ(russian.problems.size(), 1u);
  EXPECT_NE(russian.problems[0], RunOf(plain, kEditorMap, FrontEnd::kWindow).problems[0]);
}

}  // namespace
}  // namespace zerft::app
