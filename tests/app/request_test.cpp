// The checks of a request before its run, in their order.

#include "request.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace zerft::app {
namespace {

ConversionRequest MapToSamp(MapChoice map, std::optional<SampFormat> format = std::nullopt) {
  ConversionRequest request;
  request.direction = Direction::kMapToSamp;
  request.map = map;
  request.format = format;
  return request;
}

ConversionRequest SampToMap(MapChoice map, std::optional<SampFormat> format = std::nullopt) {
  ConversionRequest request = MapToSamp(map, format);
  request.direction = Direction::kSampToMap;
  return request;
}

ConversionRequest WithEditor(ConversionRequest request, std::optional<int> world,
                             std::optional<int> interior, std::string stream, std::string draw) {
  request.editor.world = world;
  request.editor.interior = interior;
  request.editor.streamDistance = std::move(stream);
  request.editor.drawDistance = std::move(draw);
  return request;
}

TEST(CheckRequest, RefusesTheFirstProblemInItsOrder) {
  constexpr auto kDynamic = SampFormat::CreateDynamicObject;
  constexpr auto kRows = SampFormat::xObjects;
  const struct {
    const char* name;
    ConversionRequest request;
    std::optional<Refusal> refusal;
  } cases[] = {
      {"map to SAMP, form found", MapToSamp(MapChoice::kAuto), std::nullopt},
      {"SAMP to a map of a form to be found", SampToMap(MapChoice::kAuto),
       Refusal(RefusalKind::kAutoMapFormForSampToMap)},
      {"SAMP to an editor map, no form named", SampToMap(MapChoice::kEditor), std::nullopt},
      {"SAMP to an editor map with a form named", SampToMap(MapChoice::kEditor, kDynamic),
       Refusal(RefusalKind::kSampFormatForEditorMap)},
      {"SAMP to a race map from streamer calls", SampToMap(MapChoice::kRace, kDynamic),
       Refusal(RefusalKind::kStreamerFormIntoRaceMap)},
      {"SAMP to a race map from rows", SampToMap(MapChoice::kRace, kRows), std::nullopt},
      {"both distances without the streamer's form",
       WithEditor(MapToSamp(MapChoice::kEditor), {}, {}, "300", "200"),
       Refusal(RefusalKind::kDistanceNeedsStreamerForm, EditorOption::kStreamDistance)},
      {"a draw distance for rows", WithEditor(MapToSamp(MapChoice::kAuto, kRows), {}, {}, "", "9"),
       Refusal(RefusalKind::kDistanceNeedsStreamerForm, EditorOption::kDrawDistance)},
      // The form comes before the map form, whatever the map.
      {"a distance without the streamer's form, race map",
       WithEditor(MapToSamp(MapChoice::kRace), 0, {}, "300", ""),
       Refusal(RefusalKind::kDistanceNeedsStreamerForm, EditorOption::kStreamDistance)},
      {"world of a race map", WithEditor(MapToSamp(MapChoice::kRace), 0, 0, "", ""),
       Refusal(RefusalKind::kEditorOptionForRaceMap, EditorOption::kWorld)},
      {"interior of a race map, a distance that is no number after it",
       WithEditor(MapToSamp(MapChoice::kRace, kDynamic), {}, 1, "", "far"),
       Refusal(RefusalKind::kEditorOptionForRaceMap, EditorOption::kInterior)},
      {"draw distance of a race map",
       WithEditor(MapToSamp(MapChoice::kRace, kDynamic), {}, {}, "", "9"),
       Refusal(RefusalKind::kEditorOptionForRaceMap, EditorOption::kDrawDistance)},
      {"editor options while the form is to be found",
       WithEditor(MapToSamp(MapChoice::kAuto, kDynamic), -1, -1, "300", "150.5"), std::nullopt},
      {"a stream distance that is no number",
       WithEditor(MapToSamp(MapChoice::kAuto, kDynamic), {}, {}, "far", "x"),
       Refusal(RefusalKind::kDistanceNotANumber, EditorOption::kStreamDistance, "far")},
      {"a draw distance that is no number",
       WithEditor(MapToSamp(MapChoice::kEditor, kDynamic), {}, {}, "300", "1,5"),
       Refusal(RefusalKind::kDistanceNotANumber, EditorOption::kDrawDistance, "1,5")},
  };
  for (const auto& c : cases) {
    const std::optional<Refusal> refusal = CheckRequest(c.request);
    ASSERT_EQ(refusal.has_value(), c.refusal.has_value()) << c.name;
    if (!refusal) continue;
    EXPECT_EQ(refusal->kind, c.refusal->kind) << c.name;
    EXPECT_EQ(refusal->option, c.refusal->option) << c.name;
    EXPECT_EQ(refusal->value, c.refusal->value) << c.name;
  }
}

// A request that waited for its map form is checked again with the form found.
TEST(CheckRequest, EditorOptionsWaitForTheMapFormFound) {
  const ConversionRequest request = WithEditor(MapToSamp(MapChoice::kAuto), 0, {}, "", "");
  EXPECT_FALSE(CheckRequest(request));
  EXPECT_FALSE(CheckRequest(WithMapForm(request, MapForm::kEditor)));
  const std::optional<Refusal> refusal = CheckRequest(WithMapForm(request, MapForm::kRace));
  ASSERT_TRUE(refusal);
  EXPECT_EQ(refusal->kind, RefusalKind::kEditorOptionForRaceMap);
  EXPECT_EQ(WithMapForm(request, MapForm::kRace).map, MapChoice::kRace);
}

TEST(CheckMapChoice, OnlySampToMapNeedsAFormChosen) {
  EXPECT_FALSE(CheckMapChoice(Direction::kMapToSamp, MapChoice::kAuto));
  EXPECT_FALSE(CheckMapChoice(Direction::kSampToMap, MapChoice::kRace));
  ASSERT_TRUE(CheckMapChoice(Direction::kSampToMap, MapChoice::kAuto));
  EXPECT_EQ(CheckMapChoice(Direction::kSampToMap, MapChoice::kAuto)->kind,
            RefusalKind::kAutoMapFormForSampToMap);
}

}  // namespace
}  // namespace zerft::app

namespace zerft::app {
namespace {

// samp2samp writes every form and takes the world and interior in each; the distances only
// with the streamer's form, and only numbers.
TEST(CheckRequest, SampToSampTakesTheEditorOptions) {
  ConversionRequest request = MapToSamp(MapChoice::kEditor, SampFormat::xObjects);
  request.direction = Direction::kSampToSamp;
  EXPECT_FALSE(CheckRequest(WithEditor(request, 3, -1, "", "")));
  const std::optional<Refusal> draw =
      CheckRequest(WithEditor(request, std::nullopt, std::nullopt, "", "300"));
  ASSERT_TRUE(draw);
  EXPECT_EQ(draw->kind, RefusalKind::kDistanceNeedsStreamerForm);
  EXPECT_EQ(draw->option, EditorOption::kDrawDistance);
  request.format = SampFormat::CreateDynamicObject;
  EXPECT_FALSE(CheckRequest(WithEditor(request, 0, 0, "250", "300")));
  const std::optional<Refusal> word = CheckRequest(WithEditor(request, 0, 0, "far", ""));
  ASSERT_TRUE(word);
  EXPECT_EQ(word->kind, RefusalKind::kDistanceNotANumber);
}

}  // namespace
}  // namespace zerft::app
