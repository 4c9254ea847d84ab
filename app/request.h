#pragma once
// What a front end asks of a conversion run, and the checks that the request passes before the
// run starts.

#include <optional>
#include <string>
#include <utility>

#include "conversion.h"
#include "editor_map_to_samp.h"
#include "map_form.h"

namespace zerft::app {

// Which way a run converts: a map into SAMP script text, script text into a map, or script text
// into script text of the chosen form (which reads every form, and takes the options of an
// editor map run: the world, the interior and the distances).
enum class Direction { kMapToSamp, kSampToMap, kSampToSamp };

// The map form that a request names; kAuto reads a map as the form DetectMapForm finds in it.
enum class MapChoice { kAuto, kRace, kEditor };

// The options that only an editor map run takes.
enum class EditorOption { kWorld, kInterior, kStreamDistance, kDrawDistance };

struct ConversionRequest {
  Direction direction = Direction::kMapToSamp;
  // The SAMP form written (map to SAMP) or read (SAMP to a race map); none: CreateObject, and
  // the only right choice for SAMP to an editor map, which reads every form.
  std::optional<SampFormat> format;
  // Map to SAMP: a comment after each line.
  bool comments = true;
  MapChoice map = MapChoice::kAuto;
  // Map to SAMP from an editor map: the world, the interior and the distances; the format and
  // the comments are taken from above.
  EditorToSampOptions editor;

  // The SAMP form of the run: the one named, else CreateObject.
  SampFormat Format() const { return format.value_or(SampFormat::CreateObject); }
};

// Why a request cannot run. `option` names the editor option that a kind with one is about;
// `value` holds the text of a distance that is no number.
enum class RefusalKind {
  kAutoMapFormForSampToMap,    // SAMP to map with the map form left to be found
  kSampFormatForEditorMap,     // SAMP to an editor map with a SAMP form named
  kStreamerFormIntoRaceMap,    // SAMP to a race map from CreateDynamicObject calls
  kDistanceNeedsStreamerForm,  // a distance with a form other than CreateDynamicObject
  kEditorOptionForRaceMap,     // an editor option for a race map
  kDistanceNotANumber,         // a distance that is no number
};

struct Refusal {
  explicit Refusal(RefusalKind kind, EditorOption option = EditorOption::kWorld,
                   std::string value = {})
      : kind(kind), option(option), value(std::move(value)) {}

  RefusalKind kind;
  EditorOption option;
  std::string value;
};

// The refusal of a map choice that `direction` cannot take (kAuto for SAMP to map), or none; a
// front end that reads the choice on its own asks this as it reads it.
std::optional<Refusal> CheckMapChoice(Direction direction, MapChoice map);

// The first refusal of `request`, or none, in this order: the map choice; for SAMP to map a SAMP
// form named for an editor map, then CreateDynamicObject for a race map; for map to SAMP a
// distance without CreateDynamicObject (the stream distance first), then for a race map the
// first editor option given (world, interior, stream and draw distance), then a distance that
// is no number. With kAuto, the checks of a race map wait until the form is known: check the
// request again with the form found (WithMapForm).
std::optional<Refusal> CheckRequest(const ConversionRequest& request);

// `request` with the map choice of `form`.
ConversionRequest WithMapForm(ConversionRequest request, MapForm form);

}  // namespace zerft::app
