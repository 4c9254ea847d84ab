// SampToMapConverter on arbitrary bytes, in both SAMP forms.
//
// The objects are found here by their markers alone; each must give one whole block of the race
// map, numbered in order, whose texts come from the bytes after its marker (so no object can
// make the work grow beyond the rest of the input), and a run ends with ERangeError exactly when
// a "Crea" stands too near the end for its "(" to be read.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "checking_host.h"
#include "input_text.h"
#include "samp_to_map.h"

namespace {

using zerft::SampFormat;
using zerft::fuzz::CheckingHost;
using zerft::fuzz::Fail;
using zerft::fuzz::Outcome;

const std::string_view kHeader[] = {"",
                                    "<map mod=\"race\" version=\"1.0\">",
                                    "",
                                    "  <meta/>",
                                    "",
                                    "  <options>",
                                    "    <respawn>timelimit</respawn>",
                                    "  </options>",
                                    ""};
constexpr std::size_t kHeaderLines = 9;
constexpr std::size_t kBlockLines = 6;

bool IsGap(char ch) { return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n'; }

struct Markers {
  std::vector<std::int64_t> objects;  // 1-based positions of the objects before `tooNear`
  bool tooNear = false;               // a "Crea" whose "(" would lie beyond the end
};

// Positions i = 1 .. L-1 that start an object.
Markers FindMarkers(std::string_view text, SampFormat format) {
  Markers markers;
  const auto length = static_cast<std::int64_t>(text.size());
  for (std::int64_t i = 1; i < length; ++i) {
    const std::size_t at = static_cast<std::size_t>(i - 1);
    if (format == SampFormat::CreateObject) {
      if (i + 3 > length || text.substr(at, 4) != "Crea") continue;
      if (i + 12 > length) {
        markers.tooNear = true;
        break;
      }
      if (text[at + 12] == '(') markers.objects.push_back(i);
    } else if (text[at] == '{') {
      // The "{" that opens the array (another "{" after blanks, tabs and line breaks) is none.
      std::size_t next = at + 1;
      while (next < text.size() && IsGap(text[next])) ++next;
      if (next < text.size() && text[next] == '{') continue;
      markers.objects.push_back(i);
    }
  }
  return markers;
}

bool StartsWith(std::string_view text, std::string_view start) {
  return text.substr(0, start.size()) == start;
}

bool EndsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// Three "%f" values separated by single blanks: [-]digits "." six digits.
bool IsThreeAngles(std::string_view text) {
  std::size_t i = 0;
  for (int k = 0; k < 3; ++k) {
    if (k > 0 && (i >= text.size() || text[i++] != ' ')) return false;
    if (i < text.size() && text[i] == '-') ++i;
    const std::size_t digits = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
    if (i == digits || i >= text.size() || text[i++] != '.') return false;
    for (int d = 0; d < 6; ++d) {
      if (i >= text.size() || text[i] < '0' || text[i] > '9') return false;
      ++i;
    }
  }
  return i == text.size();
}

void RunOnce(std::string_view input, SampFormat format) {
  CheckingHost host(input);
  const zerft::InputText text(input);
  const Outcome outcome = zerft::fuzz::RunOutcome(
      [&] { zerft::SampToMapConverter(format, zerft::fuzz::FrozenTicks).Run(host, text); }, input);

  const auto length = static_cast<std::int64_t>(input.size());
  const Markers markers = FindMarkers(input, format);
  if ((outcome == Outcome::RangeError) != (markers.tooNear && outcome != Outcome::Overflow)) {
    Fail("ERangeError must end a run exactly at a \"Crea\" too near the end", input);
  }
  host.CheckFrame(outcome, length <= 1 ? 0 : length - 1, true, 1);

  const std::vector<std::string> added = host.Added();
  const std::size_t trailer = outcome == Outcome::Normal ? 1 : 0;
  if (added.size() < kHeaderLines + trailer ||
      (added.size() - kHeaderLines - trailer) % kBlockLines != 0) {
    Fail("the output is not a header and whole object blocks", input);
  }
  for (std::size_t k = 0; k < kHeaderLines; ++k) {
    if (added[k] != kHeader[k]) Fail("header line " + std::to_string(k + 1) + " differs", input);
  }
  if (trailer && added.back() != "</map>") Fail("the map is not closed", input);

  const std::size_t blocks = (added.size() - kHeaderLines - trailer) / kBlockLines;
  const std::size_t objects = markers.objects.size();
  if (outcome == Outcome::Overflow ? blocks >= objects : blocks != objects) {
    Fail(std::to_string(blocks) + " blocks for " + std::to_string(objects) + " objects", input);
  }
  for (std::size_t b = 0; b < blocks; ++b) {
    const std::string* line = &added[kHeaderLines + b * kBlockLines];
    if (line[0] != "  <object name=\"object(" + std::to_string(b + 1) + ")\">" ||
        line[4] != "  </object>" || !line[5].empty()) {
      Fail("object block " + std::to_string(b + 1) + " is misnumbered or misframed", input);
    }
    constexpr std::string_view kPosition = "    <position>", kPositionEnd = "</position>";
    constexpr std::string_view kRotation = "    <rotation>", kRotationEnd = "</rotation>";
    constexpr std::string_view kModel = "    <model>", kModelEnd = "</model>";
    if (!StartsWith(line[1], kPosition) || !EndsWith(line[1], kPositionEnd) ||
        !StartsWith(line[3], kModel) || !EndsWith(line[3], kModelEnd) ||
        line[1].size() < kPosition.size() + kPositionEnd.size() + 2) {
      Fail("a position or model line is misframed", input);
    }
    const std::string_view rotation = std::string_view(line[2]).substr(
        0, EndsWith(line[2], kRotationEnd) ? line[2].size() - kRotationEnd.size() : 0);
    if (!StartsWith(rotation, kRotation) || !IsThreeAngles(rotation.substr(kRotation.size()))) {
      Fail("the rotation line is not three \"%f\" values", input);
    }
    // x, y, z and the model are bytes of the input after the marker, each taken once.
    const std::size_t taken = line[1].size() - kPosition.size() - kPositionEnd.size() - 2 +
                              line[3].size() - kModel.size() - kModelEnd.size();
    if (static_cast<std::int64_t>(taken) > length - markers.objects[b]) {
      Fail("an object holds more bytes than follow its marker", input);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  RunOnce(input, SampFormat::CreateObject);
  RunOnce(input, SampFormat::xObjects);
  return 0;
}
