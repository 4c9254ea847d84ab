// The texts of the app layer, each in the words of the front end that says it.

#include "messages.h"

#include <gtest/gtest.h>

namespace zerft::app {
namespace {

TEST(RefusalMessage, NamesTheFrontEndsOwnOptionsOrChoices) {
  const struct {
    Refusal refusal;
    const char* commandLine;
    const char* window;
  } cases[] = {
      {Refusal(RefusalKind::kAutoMapFormForSampToMap), "--map auto does not apply to samp2mta",
       "the map form found in the text does not apply to SAMPtoMTA"},
      {Refusal(RefusalKind::kSampFormatForEditorMap),
       "--format does not apply to samp2mta --map editor, which reads every form",
       "the SAMP form does not apply to SAMPtoMTA MTA:SA, which reads every form"},
      {Refusal(RefusalKind::kDistanceNeedsStreamerForm, EditorOption::kStreamDistance),
       "--stream-distance needs --format dynamic", "the stream distance needs CreateDynamicObject"},
      {Refusal(RefusalKind::kDistanceNeedsStreamerForm, EditorOption::kDrawDistance),
       "--draw-distance needs --format dynamic", "the draw distance needs CreateDynamicObject"},
      {Refusal(RefusalKind::kEditorOptionForRaceMap, EditorOption::kWorld),
       "--world does not apply to a race map", "the world does not apply to a race map"},
      {Refusal(RefusalKind::kEditorOptionForRaceMap, EditorOption::kInterior),
       "--interior does not apply to a race map", "the interior does not apply to a race map"},
      {Refusal(RefusalKind::kDistanceNotANumber, EditorOption::kDrawDistance, "far"),
       "draw distance \"far\" is not a number", "draw distance \"far\" is not a number"},
      {Refusal(RefusalKind::kDistanceNotANumber, EditorOption::kStreamDistance,
               std::string(50, '9') + "x"),
       "stream distance \"9999999999999999999999999999999999999999...\" is not a number",
       "stream distance \"9999999999999999999999999999999999999999...\" is not a number"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RefusalMessage(c.refusal, FrontEnd::kCommandLine), c.commandLine);
    EXPECT_EQ(RefusalMessage(c.refusal, FrontEnd::kWindow), c.window);
  }
}

// The one refusal that both front ends meet is worded once, by the forms alone.
TEST(RefusalMessage, StreamerCallsIntoARaceMapReadTheSameFromEveryFrontEnd) {
  const Refusal refusal(RefusalKind::kStreamerFormIntoRaceMap);
  const std::string text =
      "A race 1.0 map is made of CreateObject or xObjects text, CreateDynamicObject calls become "
      "an MTA:SA map";
  EXPECT_EQ(RefusalMessage(refusal, FrontEnd::kCommandLine), text);
  EXPECT_EQ(RefusalMessage(refusal, FrontEnd::kWindow), text);
}

TEST(NothingFoundMessage, SaysWhatTheTextLooksLikeAndWhatReadsIt) {
  constexpr auto kToSamp = Direction::kMapToSamp;
  constexpr auto kToMap = Direction::kSampToMap;
  constexpr auto kCalls = SampFormat::CreateObject;
  constexpr auto kRows = SampFormat::xObjects;
  const struct {
    Direction direction;
    SampFormat format;
    TextKind kind;
    const char* commandLine;
    const char* window;
  } cases[] = {
      {kToSamp, kCalls, TextKind::kEmpty, "no race map objects found; the text is empty",
       "no race map objects found; the text is empty"},
      {kToSamp, kCalls, TextKind::kEditorMap,
       "no race map objects found; this looks like an MTA:SA editor map: use --map editor",
       "no race map objects found; this looks like an MTA:SA editor map"},
      {kToSamp, kRows, TextKind::kXObjectsRows,
       "no race map objects found; this looks like a SAMP script: use samp2mta",
       "no race map objects found; this looks like a SAMP script: press SAMPtoMTA"},
      {kToSamp, kCalls, TextKind::kEditorScript,
       "no race map objects found; this looks like a SAMP script: use samp2mta",
       "no race map objects found; this looks like a SAMP script: press SAMPtoMTA"},
      {kToSamp, kCalls, TextKind::kRaceMap, "no race map objects found",
       "no race map objects found"},
      {kToMap, kCalls, TextKind::kRaceMap,
       "no SAMP objects found; this looks like a map: use mta2samp",
       "no SAMP objects found; this looks like a map: press MTAtoSAMP"},
      {kToMap, kCalls, TextKind::kXObjectsRows,
       "no SAMP objects found; this looks like xObjects rows: use --format xobjects",
       "no SAMP objects found; this looks like xObjects rows: choose xObjects"},
      {kToMap, kRows, TextKind::kXObjectsRows, "no SAMP objects found", "no SAMP objects found"},
      {kToMap, kRows, TextKind::kCreateObjectCalls,
       "no SAMP objects found; this looks like CreateObject calls: use --format createobject",
       "no SAMP objects found; this looks like CreateObject calls: choose CreateObject"},
      {kToMap, kCalls, TextKind::kCreateObjectCalls, "no SAMP objects found",
       "no SAMP objects found"},
      {kToMap, kRows, TextKind::kEditorScript,
       "no SAMP objects found; this looks like streamer objects, vehicles, removed buildings, "
       "pickups, actors or player classes: "
       "use --map editor",
       "no SAMP objects found; this looks like streamer objects, vehicles, removed buildings, "
       "pickups, actors or player classes: "
       "choose MTA:SA"},
      {kToMap, kCalls, TextKind::kOther, "no SAMP objects found", "no SAMP objects found"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(NothingFoundMessage(c.direction, c.format, c.kind, FrontEnd::kCommandLine),
              c.commandLine);
    EXPECT_EQ(NothingFoundMessage(c.direction, c.format, c.kind, FrontEnd::kWindow), c.window);
  }
}

TEST(EditorNothingFoundMessage, SaysWhatTheTextLooksLikeAndWhatReadsIt) {
  constexpr auto kToSamp = Direction::kMapToSamp;
  constexpr auto kToMap = Direction::kSampToMap;
  const struct {
    Direction direction;
    TextKind kind;
    const char* commandLine;
    const char* window;
  } cases[] = {
      {kToSamp, TextKind::kEmpty, "no editor map elements found; the text is empty",
       "no editor map elements found; the text is empty"},
      {kToSamp, TextKind::kCreateObjectCalls,
       "no editor map elements found; this looks like a SAMP script: use samp2mta",
       "no editor map elements found; this looks like a SAMP script: press SAMPtoMTA"},
      {kToSamp, TextKind::kEditorScript,
       "no editor map elements found; this looks like a SAMP script: use samp2mta",
       "no editor map elements found; this looks like a SAMP script: press SAMPtoMTA"},
      {kToSamp, TextKind::kRaceMap,
       "no editor map elements found; this looks like a race 1.0 map: use --map race",
       "no editor map elements found; this looks like a race 1.0 map: choose race 1.0"},
      {kToSamp, TextKind::kOther, "no editor map elements found", "no editor map elements found"},
      {kToMap, TextKind::kEditorMap, "no SAMP calls found; this looks like a map: use mta2samp",
       "no SAMP calls found; this looks like a map: press MTAtoSAMP"},
      {kToMap, TextKind::kRaceMap, "no SAMP calls found; this looks like a map: use mta2samp",
       "no SAMP calls found; this looks like a map: press MTAtoSAMP"},
      {kToMap, TextKind::kEmpty, "no SAMP calls found; the text is empty",
       "no SAMP calls found; the text is empty"},
      {kToMap, TextKind::kOther, "no SAMP calls found", "no SAMP calls found"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(EditorNothingFoundMessage(c.direction, c.kind, FrontEnd::kCommandLine),
              c.commandLine);
    EXPECT_EQ(EditorNothingFoundMessage(c.direction, c.kind, FrontEnd::kWindow), c.window);
  }
}

TEST(UnmappedCharacterMessage, NamesTheCharacterItsLineAndTheBox) {
  EXPECT_EQ(
      UnmappedCharacterMessage(0x20B4, 3, BoxName(BoxRole::kOutput), WithheldText(Withheld::kSave)),
      "The character U+20b4 \"\xE2\x82\xB4\" in line 3 of the output box has no byte in "
      "code page 1251; nothing was saved");
  EXPECT_EQ(UnmappedCharacterMessage(0x1F600, 12, BoxName(BoxRole::kInput),
                                     WithheldText(Withheld::kConversion)),
            "The character U+1f600 \"\xF0\x9F\x98\x80\" in line 12 of the input box has no byte "
            "in code page 1251; nothing was converted");
}

}  // namespace
}  // namespace zerft::app
