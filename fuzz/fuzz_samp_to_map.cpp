// SampToMapConverter on arbitrary bytes, in both SAMP forms.
//
// The objects are found here by their markers alone; each must give one whole block of the race
// map, numbered in order, whose texts are the seven fields read here byte by byte after its
// marker, each without the blanks, tabs, CR and LF around it (so no object can make the work grow
// beyond the rest of the input), and a run ends with ERangeError exactly when a "Crea" stands too
// near the end for its "(" to be read.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "blanks.h"
#include "checking_host.h"
#include "decimal.h"
#include "input_text.h"
#include "lead_trim.h"
#include "line_format.h"
#include "race_layout.h"
#include "samp_to_map.h"

namespace {

using zerft::SampFormat;
using zerft::fuzz::CheckingHost;
using zerft::fuzz::Fail;
using zerft::fuzz::Outcome;
namespace race = zerft::race;

std::string Joined(std::initializer_list<std::string_view> pieces) {
  std::string text;
  for (std::string_view piece : pieces) text += piece;
  return text;
}

// The frame of a written block around its number and its fields.
const std::string kBlockStart = Joined({race::kObjectIndent, race::kObjectOpen, "object("});
const std::string kBeforePosition =
    Joined({")", race::kObjectOpenEnd, race::kLineBreak, race::kFieldIndent, race::kPositionOpen});
const std::string kBeforeRotation =
    Joined({race::kPositionClose, race::kLineBreak, race::kFieldIndent, race::kRotationOpen});
const std::string kBeforeModel =
    Joined({race::kRotationClose, race::kLineBreak, race::kFieldIndent, race::kModelOpen});
const std::string kBlockEnd = Joined({race::kModelClose, race::kLineBreak, race::kObjectIndent,
                                      race::kObjectClose, race::kLineBreak, race::kLineBreak});
const std::string kMapEnd = Joined({race::kMapClose, race::kLineBreak});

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

// The texts of the block written for the object whose fields start at the 1-based position p: the
// seven fields read one byte a step up to "," or `closing` (an empty field after the first, the
// closing character or the text's last byte leaves the rest empty), trimmed.
struct BlockTexts {
  std::string position, rotation, model;
  bool overflows = false;
};
BlockTexts ReadBlock(std::string_view text, std::int64_t p, char closing) {
  const auto length = static_cast<std::int64_t>(text.size());
  std::array<std::string, 7> fields;
  int e = -1;  // the last byte examined; none yet
  for (std::size_t field = 0; field < fields.size();) {
    if (e != ',' && e != closing && p < length) {
      e = static_cast<unsigned char>(text[static_cast<std::size_t>(p - 1)]);
      if (e != ',' && e != closing) {
        if (field == 0) {
          zerft::LeadTrimmedAppend(fields[0], static_cast<char>(e));
        } else {
          fields[field] += static_cast<char>(e);
        }
      }
      ++p;
    } else {
      ++field;
      if (field < fields.size() && e != closing) {
        e = static_cast<unsigned char>(text[static_cast<std::size_t>(p - 1)]);
      }
    }
  }
  BlockTexts block;
  std::array<std::string_view, 7> trimmed;
  for (std::size_t k = 0; k < fields.size(); ++k) trimmed[k] = zerft::TrimWhiteSpace(fields[k]);
  block.model = trimmed[0];
  block.position =
      std::string(trimmed[1]) + " " + std::string(trimmed[2]) + " " + std::string(trimmed[3]);
  try {
    for (std::size_t k = 6; k >= 4; --k) {
      zerft::AppendFixed6(block.rotation,
                          zerft::ScaleAngle(trimmed[k], zerft::RadiansPerDegree, nullptr));
      if (k > 4) block.rotation += ' ';
    }
  } catch (const zerft::EOverflow&) {
    block.overflows = true;
  }
  return block;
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

  // The output text: the header, whole object blocks numbered from 1, and "</map>" on a normal
  // end. A block may be added in one piece or line by line, and a field may hold a line break,
  // so the text is read by its fixed pieces rather than by lines.
  const std::string_view out = host.Text();
  std::size_t at = 0;
  auto take = [&](std::string_view piece) {
    if (out.substr(at, piece.size()) != piece) return false;
    at += piece.size();
    return true;
  };
  // A field may hold any piece of the frame, so each end is the first one after which the frame
  // goes on as it must: the position ends where three "%f" values follow, the model where the
  // next block, the end of the map or the end of the text follows.
  auto fieldUpTo = [&](std::string_view piece, auto&& goesOn, std::string_view& field) {
    for (std::size_t end = out.find(piece, at); end != std::string_view::npos;
         end = out.find(piece, end + 1)) {
      if (goesOn(end + piece.size())) {
        field = out.substr(at, end - at);
        at = end + piece.size();
        return true;
      }
    }
    return false;
  };
  auto anglesFollow = [&](std::size_t from) {
    const std::size_t end = out.find(kBeforeModel, from);
    return end != std::string_view::npos && IsThreeAngles(out.substr(from, end - from));
  };
  for (std::string_view line : race::kHeaderLines) {
    if (!take(line) || !take(race::kLineBreak)) Fail("the header differs", input);
  }
  std::size_t blocks = 0;
  while (take(kBlockStart)) {
    ++blocks;
    const std::string next =
        Joined({kBlockStart, std::to_string(blocks + 1), ")", race::kObjectOpenEnd});
    auto blockEnds = [&](std::size_t from) {
      return from == out.size() || out.substr(from, next.size()) == next ||
             out.substr(from) == kMapEnd;
    };
    std::string_view position, rotation, model;
    if (!take(std::to_string(blocks) + kBeforePosition) ||
        !fieldUpTo(kBeforeRotation, anglesFollow, position) ||
        !fieldUpTo(
            kBeforeModel, [](std::size_t) { return true; }, rotation) ||
        !fieldUpTo(kBlockEnd, blockEnds, model)) {
      // A model that holds the end of a block and the start of the next one can end in more than
      // one place; the first place that looks right may be the wrong one. Such an input cannot
      // be framed from the output alone, so only an input without that text fails here.
      const std::string_view objectName = race::kObjectOpen.substr(0, race::kObjectOpen.size() - 1);
      if (input.find(race::kModelClose) != std::string_view::npos &&
          input.find(objectName) != std::string_view::npos) {
        return;
      }
      Fail("object block " + std::to_string(blocks) + " is misnumbered or misframed", input);
    }
    if (blocks > markers.objects.size()) break;
    // x, y, z and the model are bytes of the input after the marker, each taken once.
    if (position.size() < 2 || static_cast<std::int64_t>(position.size() - 2 + model.size()) >
                                   length - markers.objects[blocks - 1]) {
      Fail("an object holds more bytes than follow its marker", input);
    }
  }
  if (outcome == Outcome::Normal && !take(kMapEnd)) Fail("the map is not closed", input);
  if (at != out.size()) Fail("the output has more than the map", input);

  const std::size_t objects = markers.objects.size();
  if (outcome == Outcome::Overflow ? blocks >= objects : blocks != objects) {
    Fail(std::to_string(blocks) + " blocks for " + std::to_string(objects) + " objects", input);
  }

  // The whole text, from the fields read here: every block up to the first angle that overflows.
  std::string expected;
  for (std::string_view line : race::kHeaderLines) expected.append(line).append(race::kLineBreak);
  for (std::size_t k = 0; k < objects; ++k) {
    const std::int64_t marker = markers.objects[k];
    const BlockTexts read = format == SampFormat::CreateObject ? ReadBlock(input, marker + 12, ')')
                                                               : ReadBlock(input, marker + 1, '}');
    if (read.overflows) break;
    expected += race::ObjectBlock("object(" + std::to_string(k + 1) + ")", read.position,
                                  read.rotation, read.model);
  }
  if (outcome == Outcome::Normal) expected += kMapEnd;
  if (out != expected) {
    Fail("the blocks do not hold their objects' trimmed fields", input);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  RunOnce(input, SampFormat::CreateObject);
  RunOnce(input, SampFormat::xObjects);
  return 0;
}
