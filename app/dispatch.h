#pragma once
// The run of a request: the map form it reads or writes, and the converter that it takes.

#include <string_view>

#include "conversion.h"
#include "conversion_report.h"
#include "input_text.h"
#include "map_form.h"
#include "messages.h"
#include "request.h"

namespace zerft::app {

// The map form that a run of `request` reads or writes: the one chosen, or for kAuto the one
// that DetectMapForm finds in `input`.
MapForm MapFormOf(const ConversionRequest& request, std::string_view input);

// Whether the run of `request` in `form` asks its host for OutputLineCount: only the xObjects
// closing step of a race map does, and counting costs a host a pass over what it wrote.
bool CountsOutputLines(const ConversionRequest& request, MapForm form);

// Runs the converter of `request` and `form` (which CheckRequest passed) over `input`: the
// output goes to `host`, and the report comes back. A run that converted nothing and met no
// problem gets one, in `speaker`'s words and `language` (NothingFoundMessage,
// EditorNothingFoundMessage); so does an editor map run on a SAMP script or an empty text, which
// are no XML, and one on a race 1.0 map. A SAMP to SAMP run takes the format and the editor
// options. Throws what the converter throws: XmlError for another editor map that is no XML,
// ERangeError and EOverflow for a race path, each after the lines before it went to the host.
ConversionReport Convert(const ConversionRequest& request, MapForm form, ConversionHost& host,
                         const InputText& input, FrontEnd speaker,
                         Language language = Language::kEnglish);

}  // namespace zerft::app
