#include "dispatch.h"

#include "editor_map_to_samp.h"
#include "map_to_samp.h"
#include "samp_to_editor_map.h"
#include "samp_to_map.h"
#include "samp_to_samp.h"

namespace zerft::app {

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
    if (!toSamp) return SampToEditorMapConverter().Run(host, input);
    EditorToSampOptions options = request.editor;
    options.format = request.Format();
    options.comments = request.comments;
    return EditorMapToSampConverter(options).Run(host, input);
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
