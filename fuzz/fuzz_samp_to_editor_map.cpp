// SampToEditorMapConverter on arbitrary bytes.
//
// Whatever the script, the map written is well-formed XML between the header (the editor's root,
// or the one the script's first line keeps) and "</map>", with
// one element line per element the report counts, unique ids, and the report's problems counted
// and kept as their limit says. The map converts to a script without problems, and that script
// converts to a map and back to the same script. Blank lines after the script change nothing.

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>

#include "checking_host.h"
#include "editor_conversions.h"
#include "editor_map.h"
#include "editor_map_reader.h"
#include "editor_map_to_samp.h"
#include "input_text.h"
#include "samp_to_editor_map.h"

namespace {

using zerft::fuzz::CheckingHost;
using zerft::fuzz::Fail;
using zerft::fuzz::Outcome;

// The elements of a map, with their ids.
class Elements : public zerft::EditorMapHandler {
 public:
  explicit Elements(std::string_view input) : input_(input) {}
  void OnElement(std::string_view name, const char* const* attributes, std::int64_t) override {
    if (!zerft::ElementKindOf(name)) return;
    ++count;
    for (const char* const* pair = attributes; *pair != nullptr; pair += 2) {
      if (std::string_view(pair[0]) == "id" && !ids.insert(pair[1]).second) {
        Fail(std::string("two elements have the id ") + pair[1], input_);
      }
    }
  }
  void OnProgress(std::int64_t) override {}

  std::int64_t count = 0;
  std::set<std::string> ids;

 private:
  std::string_view input_;
};

// The map of any script, its run checked, and its report.
std::string ToMap(std::string_view script, std::string_view input,
                  zerft::ConversionReport& report) {
  CheckingHost host(script);
  zerft::ConversionReport made;
  try {
    made = zerft::SampToEditorMapConverter(zerft::fuzz::FrozenTicks)
               .Run(host, zerft::InputText(script));
  } catch (const std::exception& error) {
    Fail(std::string("unexpected exception: ") + error.what(), input);
  }
  const auto length = static_cast<std::int64_t>(script.size());
  host.CheckFrame(Outcome::Normal, length >= 2 ? length - 1 : 0, true, 0);
  report = std::move(made);
  return host.Text();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  zerft::ConversionReport report;
  const std::string map = ToMap(input, input, report);

  if (report.problems.size() !=
      std::min<std::size_t>(report.problemCount, zerft::ConversionReport::kMaxProblems)) {
    Fail("the problems kept do not match their count", input);
  }
  for (const std::string& problem : report.problems) {
    if (problem.substr(0, 5) != "line ") Fail("a problem without its line: " + problem, input);
  }
  // The header is the editor's root, or the root that the script's first line keeps: a start
  // tag on a line of its own, which the XML reading below checks.
  const std::size_t headerEnd = map.find("\r\n");
  const std::string_view header = std::string_view(map).substr(0, headerEnd);
  // The root's end tag, of its name.
  const std::string footer =
      header.size() < 2
          ? std::string()
          : "</" + std::string(header.substr(1, header.find_first_of(" >") - 1)) + ">\r\n";
  const bool keptRoot = input.find(zerft::kRootLinePrefix) != std::string_view::npos;
  if (headerEnd == std::string::npos ||
      (header != zerft::kEditorMapHeader && (!keptRoot || header.substr(0, 2) == "</" ||
                                             header.front() != '<' || header.back() != '>')) ||
      footer.empty() || map.size() < headerEnd + 2 + footer.size() ||
      map.substr(map.size() - footer.size()) != footer) {
    Fail("the map is not framed by its header and footer", input);
  }
  Elements elements(input);
  try {
    zerft::ReadEditorMap(zerft::InputText(map), elements);
  } catch (const zerft::XmlError& error) {
    Fail(std::string("the map is not well-formed: ") + error.what(), input);
  }
  if (elements.count != report.converted) Fail("the elements differ from the report", input);

  // Blank lines after the script change nothing, though the reader and the writer take other
  // steps where the text goes on after a call.
  zerft::ConversionReport longerReport;
  const std::string longer = std::string(input) + "\r\n" + std::string(160, ' ') + "\r\n";
  if (ToMap(longer, input, longerReport) != map || longerReport.problems != report.problems) {
    Fail("blank lines after the script change its map", input);
  }

  using zerft::fuzz::WrittenMapToSamp;
  using zerft::fuzz::WrittenSampToMap;
  const std::string script = WrittenMapToSamp(map, input);
  if (WrittenMapToSamp(WrittenSampToMap(script, input), input) != script) {
    Fail("the round trip changes the script", input);
  }
  return 0;
}
