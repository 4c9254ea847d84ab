#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "editor_map.h"
#include "pawn_reader.h"

namespace zerft {
namespace {

using Events = std::vector<std::string>;

// Records what the reader hands on, one text an event:
//   "CreateObject@3 [1| 2| 3] = target // comment", "CreateObject@3 open [1| 2]",
//   "row@4 [1|2|3|4|5|6|7] // comment", "other SetObjectMaterial@5 (obj)".
class Recorder : public PawnHandler {
 public:
  void OnCall(const PawnCall& call) override {
    std::string event = std::string(PawnFunctionName(call.function)) + "@" +
                        std::to_string(call.line) + (call.closed ? " [" : " open [");
    for (std::size_t k = 0; k < call.arguments.size(); ++k) {
      if (k > 0) event += '|';
      event += call.arguments[k];
    }
    event += "]";
    if (!call.target.empty()) event += " = " + std::string(call.target);
    if (call.comment) event += " //" + std::string(*call.comment);
    events.push_back(event);
  }
  void OnRow(const PawnRow& row) override {
    std::string event = "row@" + std::to_string(row.line) + " [";
    for (std::size_t k = 0; k < row.fields.size(); ++k) {
      if (k > 0) event += '|';
      event += row.fields[k];
    }
    event += "]";
    if (row.comment) event += " //" + std::string(*row.comment);
    events.push_back(event);
  }
  void OnOtherCall(std::string_view name, std::string_view first, std::int64_t line) override {
    events.push_back("other " + std::string(name) + "@" + std::to_string(line) + " (" +
                     std::string(first) + ")");
  }
  void OnProgress(std::int64_t position) override { progress.push_back(position); }

  Events events;
  std::vector<std::int64_t> progress;
};

Events Read(std::string_view text) {
  Recorder recorder;
  ReadPawn(text, recorder);
  return recorder.events;
}

const std::string kCall = "CreateObject(1,2,3,4,5,6,7)";
const std::string kFound = "CreateObject@1 [1|2|3|4|5|6|7]";

TEST(ReadPawn, CallsAndWhatHidesThem) {
  struct Case {
    std::string text;
    Events events;
  };
  const Case cases[] = {
      {kCall + ";", {kFound}},
      {"CreateObject (1,2,3,4,5,6,7);", {kFound}},
      {"CreateObject\t(1,2,3,4,5,6,7);", {kFound}},
      {"// " + kCall, {}},
      {"/* " + kCall + " */", {}},
      {"/*\r\n" + kCall + "\r\n*/" + kCall, {"CreateObject@3 [1|2|3|4|5|6|7]"}},
      {"/* open " + kCall, {}},
      {"\"" + kCall + "\"", {}},
      {"\"say \\\"" + kCall + "\\\"\"", {}},
      {"\"open " + kCall, {}},
      {"\"open\r\n" + kCall, {"CreateObject@2 [1|2|3|4|5|6|7]"}},
      {"\"cont\\\r\n" + kCall + "\"" + kCall, {"CreateObject@2 [1|2|3|4|5|6|7]"}},
      {"\\\"raw\\\"" + kCall, {kFound}},
      {"\\\"raw\\" + kCall + "\"", {}},
      {"'\"'" + kCall, {kFound}},
      {"'\\''" + kCall, {kFound}},
      {"'('" + kCall, {kFound}},
      {"#define X " + kCall, {}},
      {"  #define X \\\r\n " + kCall + "\r\n" + kCall, {"CreateObject@3 [1|2|3|4|5|6|7]"}},
      {"#define X /* two\r\nlines */ " + kCall + "\r\n" + kCall,
       {"CreateObject@3 [1|2|3|4|5|6|7]"}},
      {"x = 1 # 2; " + kCall, {kFound}},
      {"#if 0\r\n" + kCall + "\r\n#endif", {"CreateObject@2 [1|2|3|4|5|6|7]"}},
      // whole names only, and no declarations
      {"MyCreateObject(1,2,3,4,5,6,7);", {"other MyCreateObject@1 (1)"}},
      {"CreateObjectEx(1,2,3,4,5,6,7);", {"other CreateObjectEx@1 (1)"}},
      {"native CreateObject(modelid, Float:X);", {}},
      {"stock CreateObject(a) {}", {}},
      {"forward\r\nCreateObject(a);", {}},
      {"// a forward\r\nCreateObject(a);", {"CreateObject@2 [a]"}},
      {"// x =\r\nCreateObject(a);", {"CreateObject@2 [a]"}},
      {"native STREAMER_TAG_OBJECT:CreateDynamicObject(modelid);", {}},
      {"if (CreateObject(1,2,3,4,5,6,7)) {}", {kFound}},
  };
  for (const Case& c : cases) EXPECT_EQ(Read(c.text), c.events) << c.text;
}

TEST(ReadPawn, CallsThatStartALine) {
  struct Case {
    std::string text;
    Events events;
  };
  const std::string line2 = "CreateObject@2 [1|2|3|4|5|6|7]";
  const Case cases[] = {
      {"x;\r\n" + kCall, {line2}},
      {"}\n  \t" + kCall, {line2}},
      {"// wall (1)\r\n" + kCall, {line2}},
      {"// a wall\r\n" + kCall, {line2}},
      {"obj =\r\n" + kCall, {line2 + " = obj"}},
      {"stock\r\n" + kCall, {}},
      // a word in a comment or a preprocessor line before the call is no code
      {"x; // stock\r\n" + kCall, {line2}},
      {"x; // obj =\r\n" + kCall, {line2}},
      {"#define X stock\r\n" + kCall, {line2}},
      {"native STREAMER_TAG_OBJECT:\r\n" + kCall, {}},
      {"x;\r\n12" + kCall, {}},
      {"x;\r\n" + kCall.substr(0, 12) + " " + kCall.substr(12), {line2}},
      {"x;\r\nCreateObject(1, 2.5, x)", {"CreateObject@2 [1|2.5|x]"}},
  };
  // The text goes on after the call, as a script does, so that the call is read at once.
  const std::string tail = ";\r\n" + std::string(200, ' ');
  for (const Case& c : cases) EXPECT_EQ(Read(c.text + tail), c.events) << c.text;
}

TEST(ReadPawn, ArgumentsTargetsAndComments) {
  struct Case {
    std::string text;
    Events events;
  };
  const Case cases[] = {
      {"obj = " + kCall + ";", {kFound + " = obj"}},
      {"new obj=" + kCall + ";", {kFound + " = obj"}},
      {"new STREAMER_TAG_OBJECT:obj = " + kCall + ";", {kFound + " = obj"}},
      {"objects[ i ] = " + kCall + ";", {kFound + " = objects[ i ]"}},
      {"g[a[1]] = " + kCall, {kFound + " = g[a[1]]"}},
      {"x == " + kCall, {kFound}},
      {"x += " + kCall, {kFound}},
      {"= " + kCall, {kFound}},
      {kCall + "; // wall (1)\r\nnext", {kFound + " // wall (1)"}},
      {kCall + " ;\t//x", {kFound + " //x"}},
      {kCall + "//", {kFound + " //"}},
      {kCall + "; /* c */ // not this", {kFound}},
      {kCall + ";\r\n// next line", {kFound}},
      {kCall + "; " + kCall + "; // second", {kFound, kFound + " // second"}},
      // arguments split at the call's own commas only, as written
      {"CreateObject(f(1, 2), a[1, 2], {1, 2}, \"a,b\", ',', /* , */ 7)",
       {"other f@1 (1)", "CreateObject@1 [f(1, 2)| a[1, 2]| {1, 2}| \"a,b\"| ','| /* , */ 7]"}},
      {"CreateObject(\r\n  1,\r\n  2)", {"CreateObject@1 [\r\n  1|\r\n  2]"}},
      {"CreateObject()", {"CreateObject@1 []"}},
      {"CreateObject(CreateObject(1), 2)",
       {"CreateObject@1 [1]", "CreateObject@1 [CreateObject(1)| 2]"}},
      // calls left open
      {"CreateObject(1, 2", {"CreateObject@1 open [1| 2]"}},
      {"{ CreateObject(1, 2 } " + kCall, {"CreateObject@1 open [1| 2 ]", kFound}},
      {"CreateObject(1, 2]", {"CreateObject@1 open [1| 2]]"}},
      {")) } ] " + kCall, {kFound}},
  };
  for (const Case& c : cases) EXPECT_EQ(Read(c.text), c.events) << c.text;
}

// What the reader tells of a call's arguments, as it finds them: each argument with "i" for an
// integer literal, "n" for a number literal, "L" for one that may be too large for a map, "-"
// for neither; "frame" when it read the call by its brackets and told nothing.
std::string ArgumentKinds(std::string_view text) {
  struct KindRecorder : Recorder {
    void OnCall(const PawnCall& call) override {
      if (!call.words) {
        kinds = "frame";
        return;
      }
      for (std::size_t k = 0; k < call.arguments.size(); ++k) {
        if (k > 0) kinds += '|';
        kinds += call.arguments[k];
        kinds += ' ';
        if ((call.integerArguments >> k) & 1) kinds += 'i';
        if ((call.numberArguments >> k) & 1) kinds += 'n';
        if ((call.largeArguments >> k) & 1) kinds += 'L';
        if (kinds.back() == ' ') kinds += '-';
      }
    }
    std::string kinds;
  } recorder;
  ReadPawn(text, recorder);
  return recorder.kinds;
}

TEST(ReadPawn, LiteralKindsOfArguments) {
  struct Case {
    std::string arguments;
    std::string kinds;
  };
  // `count` arguments taken in turn from `pattern`, with what the reader should tell of them.
  auto repeated = [](std::size_t count, const std::vector<Case>& pattern) {
    Case c;
    for (std::size_t k = 0; k < count; ++k) {
      const Case& each = pattern[k % pattern.size()];
      c.arguments += (k > 0 ? "," : "") + each.arguments;
      c.kinds += (k > 0 ? "|" : "") + each.arguments + " " + each.kinds;
    }
    return c;
  };
  const std::vector<Case> mixed = {{"-1469.5858", "n"}, {"12", "in"}, {"-7", "in"}, {"0.25", "n"}};
  const Case ones = repeated(32, {{"1", "in"}});  // 63 bytes
  const Case cases[] = {
      {"1,2.5,-3,-0.25,0,007", "1 in|2.5 n|-3 in|-0.25 n|0 in|007 in"},
      {"1, 2.5, -3", "1 in|2.5 n|-3 in"},
      {"1 ,2", "1 in|2 in"},
      {"1,  2,\t3", "1 in|2 in|3 in"},
      {" 1 ", "1 in"},
      // one literal that is none among good ones, since any of them sends the call another way
      {"1,1.2.3", "1 in|1.2.3 -"},
      {"1,1..2", "1 in|1..2 -"},
      {"1,1.", "1 in|1. -"},
      {"1,.5", "1 in|.5 -"},
      {"1,-", "1 in|- -"},
      {"1,--1", "1 in|--1 -"},
      {"1,1-2", "1 in|1-2 -"},
      {"1,+1", "1 in|+1 -"},
      {"1,-.5", "1 in|-.5 -"},
      {"1,1 2", "1 in|1 2 -"},
      {"123456789,1234567890,-1234567890.5,0.1234567890",
       "123456789 in|1234567890 inL|-1234567890.5 nL|0.1234567890 n"},
      {"1e5,1.5E-3,x,a1,1a,SD", "1e5 nL|1.5E-3 nL|x -|a1 -|1a -|SD -"},
      {"1,,2", "1 in| -|2 in"},
      // names among the literals, and what is none
      {"playerid, 4490, 665.73", "playerid -|4490 in|665.73 n"},
      {"_x,@y,a1b2,Z,1", "_x -|@y -|a1b2 -|Z -|1 in"},
      {"a1234567890,1", "a1234567890 -|1 in"},
      {"a.b,1", "a.b -|1 in"},
      {"a-1,2", "a-1 -|2 in"},
      {"a, -b", "a -|-b -"},
      {"a b,1", "a b -|1 in"},
      {"a,1.2.3", "a -|1.2.3 -"},
      {"1,a+", "1 in|a+ -"},
      {"x1,1x", "x1 -|1x -"},
      {"", " -"},
      // arguments of 63 and 64 bytes, past 64 bytes, up to 127 bytes and beyond
      ones,
      {"1" + ones.arguments, "11" + ones.kinds.substr(1)},
      {"1.5" + ones.arguments.substr(1), "1.5 n" + ones.kinds.substr(4)},
      repeated(20, mixed),
      repeated(64, {{"1", "in"}}),
      repeated(26, mixed),
      repeated(13, {{"playerid", "-"}, {"-1.5", "n"}}),
      repeated(9, {{"1", "in"}, {"Z", "-"}}),
      {repeated(65, {{"1", "in"}}).arguments, "frame"},
  };
  // Each call is read once where the text goes on for a while and once at its very end, since
  // the reader takes other steps there.
  const std::string tail = ";\r\n" + std::string(200, ' ');
  for (const Case& c : cases) {
    const std::string call = "CreateObject(" + c.arguments + ")";
    EXPECT_EQ(ArgumentKinds(call + tail), c.kinds) << c.arguments;
    if (c.kinds != "frame") {
      EXPECT_EQ(ArgumentKinds(call), c.kinds) << c.arguments;
    }
  }
}

TEST(ReadPawn, Rows) {
  struct Case {
    std::string text;
    Events events;
  };
  const Case cases[] = {
      {"{1, 2.5, -3, 4e2, 0.0, 0.0, 90.0}", {"row@1 [1|2.5|-3|4e2|0.0|0.0|90.0]"}},
      {"new Objects[][object_info] = {\r\n  {971,249.5,-16.25,13.3,90.000328,0.000000,28.648001},"
       "//object(1)\r\n  {980,1,2,3,4,5,6} // last\r\n};",
       {"row@2 [971|249.5|-16.25|13.3|90.000328|0.000000|28.648001] //object(1)",
        "row@3 [980|1|2|3|4|5|6] // last"}},
      {"{ 1 ,\r\n 2 , 3 , 4 , 5 , 6 , 7 }\r\n" + kCall,
       {"row@1 [1|2|3|4|5|6|7]", "CreateObject@3 [1|2|3|4|5|6|7]"}},
      {"{1, 2, 3, 4, 5, 6}", {}},
      {"{1, 2, 3, 4, 5, 6, 7, 8}", {}},
      {"{1.5, 2, 3, 4, 5, 6, 7}", {}},
      {"{1, 2, 3, 4, 5, 6, x}", {}},
      {"{1, 2, 3, 4, 5, 6, 7.}", {}},
      {"{{1, 2, 3, 4, 5, 6, 7}}", {"row@1 [1|2|3|4|5|6|7]"}},
      // inside a call an array is an argument, not a row
      {"CreateDynamicObjectEx(1, {1, 2, 3, 4, 5, 6, 7})",
       {"CreateDynamicObjectEx@1 [1| {1, 2, 3, 4, 5, 6, 7}]"}},
      {"// {1, 2, 3, 4, 5, 6, 7}", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(Read(c.text), c.events) << c.text;
}

TEST(ReadPawn, OtherCalls) {
  EXPECT_EQ(Read("SetObjectMaterial(tmpobjid, 0, 1);\r\nif (x) while (y) return (z);"),
            (Events{"other SetObjectMaterial@1 (tmpobjid)"}));
  EXPECT_EQ(Read("f()"), (Events{"other f@1 ()"}));
  EXPECT_EQ(Read("f(a"), Events{});
}

TEST(ReadPawn, DeepNestingIsReadAsText) {
  const std::string deep = std::string(300, '(') + kCall + std::string(300, ')') + kCall;
  EXPECT_EQ(Read(deep), (Events{kFound}));
  const std::string open = std::string(100000, '(') + "\r\n" + kCall;
  EXPECT_EQ(Read(open), Events{});
}

// A comment is marked plain when the map writer would find it plain ASCII that XML takes as it is:
// each byte at the start, middle and end of comments around the reader's 16-byte steps, after
// each way a call is read and after a row, at the text's end and before more text.
TEST(ReadPawn, PlainCommentsAreThoseXmlTakesAsTheyAre) {
  class Marks : public Recorder {
   public:
    void OnCall(const PawnCall& call) override {
      if (call.comment) marks.emplace_back(*call.comment, call.commentXmlSafe);
    }
    void OnRow(const PawnRow& row) override {
      if (row.comment) marks.emplace_back(*row.comment, row.commentXmlSafe);
    }
    std::vector<std::pair<std::string, bool>> marks;
  };
  const std::string forms[] = {"CreateObject(1,2,3,4,5,6,7);//",
                               "o = CreateObject(1, 2, 3, 4, 5, 6, 7); //",
                               "CreateObject(playerid,2,3,4,5,6,7)//",
                               "CreateObject(1,2,\n3,4,5,6,7);//", "{1,2,3,4,5,6,7}, //"};
  for (const std::string& form : forms) {
    for (std::size_t size : {1, 7, 15, 16, 17, 31, 33, 40}) {
      for (std::size_t at : {std::size_t{0}, size / 2, size - 1}) {
        for (int byte = 0; byte < 256; ++byte) {
          if (byte == '\r' || byte == '\n') continue;
          std::string comment(size, 'a');
          comment[at] = static_cast<char>(byte);
          for (const char* after :
               {"", "\r\nCreateObject(1,2,3,4,5,6,7);                         "}) {
            Marks marks;
            ReadPawn(form + comment + after, marks);
            ASSERT_EQ(marks.marks.size(), std::size_t{1}) << form << byte;
            EXPECT_EQ(marks.marks[0].first, comment) << form << byte;
            EXPECT_EQ(marks.marks[0].second, IsXmlSafeAscii(comment))
                << form << " " << byte << " " << at;
          }
        }
      }
    }
  }
}

TEST(ReadPawn, ProgressByLines) {
  Recorder recorder;
  ReadPawn("a\nb\nc", recorder);
  EXPECT_EQ(recorder.progress, (std::vector<std::int64_t>{1, 3, 5}));
}

}  // namespace
}  // namespace zerft
