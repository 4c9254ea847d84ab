#include "dispatch.h"

#include "editor_map_reader.h"
#include "editor_map_to_samp.h"
#include "map_to_samp.h"
#include "samp_to_editor_map.h"
#include "samp_to_map.h"
#include "samp_to_samp.h"

namespace zerft::app {

namespace {

bool IsScriptOrEmpty(TextKind kind) {
  return kind == TextKind::kEmpty || kind == TextKind::kCreateObjectCalls ||
         kind == TextKind::kXObjectsRows || kind == TextKind::kEditorScript;
}

// Whether `text` is a map of the race 1.0 form: it has a <position> element, which no editor map
// has.
bool IsRaceOneMap(std::string_view text) {
  return DetectMapForm(text) == MapForm::kRace && text.find("<position") != std::string_view::npos;
}

}  // namespace

MapForm MapFormOf(const ConversionRequest& request, std::string_view input) {
  switch (request.map) {
    case MapChoice::kRace:
      return MapForm::kRace;
    case MapChoice::kEditor:
      return MapForm::kEditor;
    case MapChoice::kAuto:
      break;
  }
  return DetectMapForm(input);
}

bool CountsOutputLines(const ConversionRequest& request, MapForm form) {
  return request.direction == Direction::kMapToSamp && form == MapForm::kRace &&
         request.Format() == SampFormat::xObjects;
}

ConversionReport Convert(const ConversionRequest& request, MapForm form, ConversionHost& host,
                         const InputText& input, FrontEnd speaker, Language language) {
  if (request.direction == Direction::kSampToSamp) {
    SampToSampOptions options;
    options.format = request.Format();
    options.world = request.editor.world;
    options.interior = request.editor.interior;
    options.streamDistance = request.editor.streamDistance;
    options.drawDistance = request.editor.drawDistance;
    ConversionReport report = SampToSampConverter(options).Run(host, input);
    if (report.converted == 0 && report.problemCount == 0) {
      report.AddProblem(NothingFoundMessage(request.direction, request.Format(),
                                            TextKindOf(input.Bytes()), speaker, language));
    }
    return report;
  }
  const bool toSamp = request.direction == Direction::kMapToSamp;
  if (form == MapForm::kEditor) {
    if (!toSamp) {
      ConversionReport report = SampToEditorMapConverter().Run(host, input);
      if (report.converted == 0 && report.problemCount == 0) {
        report.AddProblem(EditorNothingFoundMessage(request.direction, TextKindOf(input.Bytes()),
                                                    speaker, language));
      }
      return report;
    }
    EditorToSampOptions options = request.editor;
    options.format = request.Format();
    options.comments = request.comments;
    ConversionReport report;
    try {
      report = EditorMapToSampConverter(options).Run(host, input);
    } catch (const XmlError&) {
      // A script or an empty text is no XML from its first byte, and has written nothing.
      const TextKind kind = TextKindOf(input.Bytes());
      if (!IsScriptOrEmpty(kind)) throw;
      report = ConversionReport();
      report.AddProblem(EditorNothingFoundMessage(request.direction, kind, speaker, language));
      return report;
    }
    if (report.converted == 0) {
      // A race 1.0 map's objects are problems here (no posX): they are named, and so is the form
      // that reads them.
      const bool race = IsRaceOneMap(input.Bytes());
      if (race || (report.problemCount == 0 && report.notConverted.Empty())) {
        report.AddProblem(EditorNothingFoundMessage(
            request.direction, race ? TextKind::kRaceMap : TextKind::kOther, speaker, language));
      }
    }
    return report;
  }
  ConversionReport report =
      toSamp ? MapToSampConverter(request.Format(), request.comments).Run(host, input)
             : SampToMapConverter(request.Format()).Run(host, input);
  if (report.converted == 0 && report.problemCount == 0) {
    report.AddProblem(NothingFoundMessage(request.direction, request.Format(),
                                          TextKindOf(input.Bytes()), speaker, language));
  }
  return report;
}

}  // namespace zerft::app
