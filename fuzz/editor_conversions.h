#pragma once
// The editor conversions as the fuzz targets run them on text they made themselves: any problem
// or malformed map there is a finding.

#include <string>
#include <string_view>

#include "checking_host.h"
#include "editor_map_reader.h"
#include "editor_map_to_samp.h"
#include "samp_to_editor_map.h"

namespace zerft::fuzz {

// The script (CreateDynamicObject, comments on) of a map that a conversion wrote.
inline std::string WrittenMapToSamp(std::string_view map, std::string_view input) {
  EditorToSampOptions options;
  options.format = SampFormat::CreateDynamicObject;
  CheckingHost host(map);
  try {
    const ConversionReport report =
        EditorMapToSampConverter(options, FrozenTicks).Run(host, InputText(map));
    if (report.problemCount != 0) Fail("a written map converts with problems", input);
  } catch (const XmlError& error) {
    Fail(std::string("a written map is not well-formed: ") + error.what(), input);
  }
  return host.Text();
}

// The map of a script that a conversion wrote.
inline std::string WrittenSampToMap(std::string_view script, std::string_view input) {
  CheckingHost host(script);
  const ConversionReport report =
      SampToEditorMapConverter(FrozenTicks).Run(host, InputText(script));
  if (report.problemCount != 0) Fail("a written script reads back with problems", input);
  return host.Text();
}

}  // namespace zerft::fuzz
