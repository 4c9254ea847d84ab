// EditorMapToSampConverter on arbitrary bytes, in the three SAMP forms, with and without comments,
// and DetectMapForm on the same bytes.
//
// The runs read the same elements, so they end the same way with the same numbers: the form only
// changes the call around them, and a line with its comment is the line without it followed by
// " //". The report agrees with the output: one line per converted element (two for a removal
// with a LOD model), the problems counted and kept as their limit says, the last line naming the
// kinds not converted. A script written with CreateDynamicObject and comments converts to a map
// without problems, and that map to the same script again.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "checking_host.h"
#include "editor_conversions.h"
#include "editor_map_reader.h"
#include "editor_map_to_samp.h"
#include "input_text.h"
#include "map_form.h"
#include "samp_to_editor_map.h"

namespace {

using zerft::SampFormat;
using zerft::fuzz::CheckingHost;
using zerft::fuzz::Fail;
using zerft::fuzz::Outcome;

constexpr std::string_view kRemovedBuildings =
    "// Removed buildings: these calls belong in OnPlayerConnect(playerid)";
constexpr std::string_view kNotConverted = "// not converted: ";
constexpr std::string_view kPlayerClasses =
    "// Player classes: these calls belong in OnGameModeInit()";

bool StartsWith(std::string_view text, std::string_view start) {
  return text.substr(0, start.size()) == start;
}

std::vector<std::string> LinesOf(std::string_view text) {
  std::vector<std::string> lines;
  for (std::size_t end; (end = text.find("\r\n")) != std::string_view::npos;) {
    lines.emplace_back(text.substr(0, end));
    text.remove_prefix(end + 2);
  }
  return lines;
}

// The call that starts a pickup's, an actor's or a player class's line, "(" included; empty for
// another line.
std::string_view PlacingCall(std::string_view line) {
  for (const std::string_view call : {"CreatePickup(", "CreateDynamicPickup(", "CreateActor(",
                                      "CreateDynamicActor(", "AddPlayerClass("}) {
    if (StartsWith(line, call)) return call;
  }
  return {};
}

// A line less its comment: the comment starts at the first " //", as no number holds one.
std::string WithoutComment(const std::string& line) { return line.substr(0, line.find(" //")); }

struct Result {
  Outcome outcome = Outcome::Normal;
  std::string text;
  zerft::ConversionReport report;
  std::vector<std::string> objects;  // the object lines, less the call around their numbers
  // The removal and vehicle lines, and the first five numbers of the pickups', actors' and
  // player classes'.
  std::vector<std::string> others;
};

Result RunOnce(std::string_view input, SampFormat format, bool comments) {
  zerft::EditorToSampOptions options;
  options.format = format;
  options.comments = comments;
  CheckingHost host(input);
  Result result;
  try {
    result.report = zerft::EditorMapToSampConverter(options, zerft::fuzz::FrozenTicks)
                        .Run(host, zerft::InputText(input));
  } catch (const zerft::XmlError& error) {
    if (!StartsWith(error.what(), "line ")) Fail("an XML error without its line", input);
    result.outcome = Outcome::RangeError;  // ended by an error
  } catch (const std::exception& error) {
    Fail(std::string("unexpected exception: ") + error.what(), input);
  }
  const auto length = static_cast<std::int64_t>(input.size());
  host.CheckFrame(result.outcome, length >= 2 ? length - 1 : 0, true, 0);
  result.text = host.Text();
  if (result.outcome != Outcome::Normal) return result;

  const zerft::ConversionReport& report = result.report;
  if (report.problems.size() !=
      std::min<std::size_t>(report.problemCount, zerft::ConversionReport::kMaxProblems)) {
    Fail("the problems kept do not match their count", input);
  }
  for (const std::string& problem : report.problems) {
    if (!StartsWith(problem, "line ")) Fail("a problem without its line: " + problem, input);
  }

  const std::string_view prefix = format == SampFormat::xObjects       ? "  {"
                                  : format == SampFormat::CreateObject ? "CreateObject("
                                                                       : "CreateDynamicObject(";
  const std::vector<std::string> lines = LinesOf(result.text);
  std::int64_t lodLines = 0;
  bool notConvertedLine = false;
  for (std::size_t k = 0; k < lines.size(); ++k) {
    const std::string& line = lines[k];
    if (StartsWith(line, prefix)) {
      std::string numbers = WithoutComment(line).substr(prefix.size());
      if (format == SampFormat::CreateDynamicObject) {
        // Less worldid and interiorid, so that the forms compare.
        for (int cut = 0; cut < 2; ++cut) numbers.erase(numbers.rfind(", "));
      } else {
        numbers.erase(numbers.find_first_of("});"));
      }
      result.objects.push_back(numbers);
    } else if (StartsWith(line, "RemoveBuildingForPlayer(playerid, ") ||
               StartsWith(line, "CreateVehicle(")) {
      // A removal's second line, for its LOD model, keeps nothing but lod=true; the text may
      // also stand inside a kept value, such as a vehicle's plate.
      if (StartsWith(line, "RemoveBuildingForPlayer(") && line.ends_with(" lod=true")) ++lodLines;
      result.others.push_back(WithoutComment(line));
    } else if (const std::string_view call = PlacingCall(line); !call.empty()) {
      // The forms differ in the call and in the arguments after the first five.
      std::string numbers = WithoutComment(line).substr(call.size());
      numbers.erase(numbers.rfind(");"));
      std::size_t end = 0;
      for (int k = 0; k < 5 && end != std::string::npos; ++k) end = numbers.find(", ", end + 1);
      result.others.push_back(numbers.substr(0, end));
    } else if (line.empty() || line == kRemovedBuildings || line == "// Vehicles" ||
               line == "// Pickups" || line == "// Actors" || line == kPlayerClasses ||
               line == "new Objects[][object_info] = {" || line == "};" ||
               // the map's root, when it is not the one a map written by this tool has
               (k == 0 && StartsWith(line, "// <") && line.ends_with(">"))) {
    } else if (k + 1 == lines.size() && StartsWith(line, kNotConverted)) {
      notConvertedLine = true;
      if (line.substr(kNotConverted.size()) != report.notConverted.Text()) {
        Fail("the kinds not converted differ from the report", input);
      }
    } else {
      Fail("a line of no known kind: " + line, input);
    }
  }
  // By its line: the words may also stand in an id that a line's comment holds.
  if (report.notConverted.Empty() == notConvertedLine) {
    Fail("the kinds not converted are missing", input);
  }
  const auto elements = static_cast<std::int64_t>(result.objects.size() + result.others.size());
  if (comments && elements - lodLines != report.converted) {
    Fail("the lines do not match the elements converted", input);
  }
  return result;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  (void)zerft::DetectMapForm(input);

  const Result dynamic = RunOnce(input, SampFormat::CreateDynamicObject, true);
  const Result runs[] = {
      RunOnce(input, SampFormat::CreateDynamicObject, false),
      RunOnce(input, SampFormat::CreateObject, true),
      RunOnce(input, SampFormat::xObjects, false),
  };
  for (const Result& run : runs) {
    if (run.outcome != dynamic.outcome) Fail("the forms end differently", input);
    if (run.outcome != Outcome::Normal) continue;
    if (run.objects != dynamic.objects) Fail("the forms give different objects", input);
    if (run.others != dynamic.others) Fail("the forms give different other lines", input);
    if (run.report.problems != dynamic.report.problems) Fail("the forms differ in problems", input);
  }
  if (dynamic.outcome != Outcome::Normal) return 0;

  // Once written by the conversions, a script and a map convert into each other unchanged.
  using zerft::fuzz::WrittenMapToSamp;
  using zerft::fuzz::WrittenSampToMap;
  const std::string script = WrittenMapToSamp(WrittenSampToMap(dynamic.text, input), input);
  if (WrittenMapToSamp(WrittenSampToMap(script, input), input) != script) {
    Fail("the round trip changes the script", input);
  }
  return 0;
}
