#include "request.h"

#include "number_text.h"

namespace zerft::app {

namespace {

// The first option given that only an editor map takes.
std::optional<EditorOption> FirstEditorOption(const EditorToSampOptions& editor) {
  if (editor.world) return EditorOption::kWorld;
  if (editor.interior) return EditorOption::kInterior;
  if (!editor.streamDistance.empty()) return EditorOption::kStreamDistance;
  if (!editor.drawDistance.empty()) return EditorOption::kDrawDistance;
  return std::nullopt;
}

// A distance that is given and is no number as a map spells numbers (the converter's own check).
bool IsBadDistance(const std::string& text) {
  std::string spelled;
  return !text.empty() && AppendPawnFloat(spelled, text) != NumberProblem::kNone;
}

}  // namespace

std::optional<Refusal> CheckMapChoice(Direction direction, MapChoice map) {
  if (direction == Direction::kSampToMap && map == MapChoice::kAuto) {
    return Refusal{RefusalKind::kAutoMapFormForSampToMap};
  }
  return std::nullopt;
}

std::optional<Refusal> CheckRequest(const ConversionRequest& request) {
  if (std::optional<Refusal> refusal = CheckMapChoice(request.direction, request.map)) {
    return refusal;
  }
  if (request.direction == Direction::kSampToMap) {
    if (request.map == MapChoice::kEditor && request.format) {
      return Refusal{RefusalKind::kSampFormatForEditorMap};
    }
    if (request.Format() == SampFormat::CreateDynamicObject) {
      return Refusal{RefusalKind::kStreamerFormIntoRaceMap};
    }
    return std::nullopt;
  }
  const EditorToSampOptions& editor = request.editor;
  if (request.Format() != SampFormat::CreateDynamicObject) {
    if (!editor.streamDistance.empty()) {
      return Refusal{RefusalKind::kDistanceNeedsStreamerForm, EditorOption::kStreamDistance};
    }
    if (!editor.drawDistance.empty()) {
      return Refusal{RefusalKind::kDistanceNeedsStreamerForm, EditorOption::kDrawDistance};
    }
  }
  if (request.map == MapChoice::kRace) {
    if (const std::optional<EditorOption> option = FirstEditorOption(editor)) {
      return Refusal{RefusalKind::kEditorOptionForRaceMap, *option};
    }
  }
  if (IsBadDistance(editor.streamDistance)) {
    return Refusal{RefusalKind::kDistanceNotANumber, EditorOption::kStreamDistance,
                   editor.streamDistance};
  }
  if (IsBadDistance(editor.drawDistance)) {
    return Refusal{RefusalKind::kDistanceNotANumber, EditorOption::kDrawDistance,
                   editor.drawDistance};
  }
  return std::nullopt;
}

ConversionRequest WithMapForm(ConversionRequest request, MapForm form) {
  request.map = form == MapForm::kEditor ? MapChoice::kEditor : MapChoice::kRace;
  return request;
}

}  // namespace zerft::app
