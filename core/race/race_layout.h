#pragma once
// The race map layout: the text that map writing produces and in which map reading finds the
// fields of an object at fixed offsets. Each literal of the layout stands here once; the offsets
// are derived from their lengths.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "line_format.h"

namespace zerft::race {

inline constexpr std::string_view kLineBreak = "\r\n";

// The nine lines that open a map, and the line that closes it.
inline constexpr std::array<std::string_view, 9> kHeaderLines = {
    "",
    "<map mod=\"race\" version=\"1.0\">",
    "",
    "  <meta/>",
    "",
    "  <options>",
    "    <respawn>timelimit</respawn>",
    "  </options>",
    "",
};
inline constexpr std::string_view kMapClose = "</map>";

// The pieces of an object block around its name, position, rotation and model texts.
inline constexpr std::string_view kObjectIndent = "  ";
inline constexpr std::string_view kFieldIndent = "    ";
inline constexpr std::string_view kObjectOpen = "<object name=\"";
inline constexpr std::string_view kObjectOpenEnd = "\">";
inline constexpr std::string_view kPositionOpen = "<position>";
inline constexpr std::string_view kPositionClose = "</position>";
inline constexpr std::string_view kRotationOpen = "<rotation>";
inline constexpr std::string_view kRotationClose = "</rotation>";
inline constexpr std::string_view kModelOpen = "<model>";
inline constexpr std::string_view kModelClose = "</model>";
inline constexpr std::string_view kObjectClose = "</object>";

// The first five lines of an object block, each with its line break, around the four texts. An
// empty line ends the block.
constexpr std::array<std::string_view, 23> BlockPieces(std::string_view name,
                                                       std::string_view position,
                                                       std::string_view rotation,
                                                       std::string_view model) {
  return {kObjectIndent, kObjectOpen,   name,      kObjectOpenEnd, kLineBreak,
          kFieldIndent,  kPositionOpen, position,  kPositionClose, kLineBreak,
          kFieldIndent,  kRotationOpen, rotation,  kRotationClose, kLineBreak,
          kFieldIndent,  kModelOpen,    model,     kModelClose,    kLineBreak,
          kObjectIndent, kObjectClose,  kLineBreak};
}

// The block that map writing adds for an object, as one line whose line breaks make it five (the
// host's line break after it makes the empty sixth): the object counter in the name, the three
// position texts, the three angles in radians, the model text.
inline constexpr auto kWrittenBlockPieces = BlockPieces("object(%d)", "%s %s %s", "%f %f %f", "%s");
inline constexpr auto kBlockFormat = JoinedFormat<kWrittenBlockPieces>();

// Where map reading finds an object: a "<obj" starts one.
inline constexpr std::string_view kObjectMarker = kObjectOpen.substr(0, 4);

// The bytes of a written block between its texts, which map reading compares to tell an element
// in this layout: after the name's closing quote up to the position text, after the position
// text up to the rotation text, and after that up to the model text.
inline constexpr std::string_view kAfterName = ">\r\n    <position>";
inline constexpr std::string_view kAfterPosition = "</position>\r\n    <rotation>";
inline constexpr std::string_view kAfterRotation = "</rotation>\r\n    <model>";

// Whether `whole` is the four pieces one after the other.
constexpr bool IsJoinOf(std::string_view whole, std::string_view a, std::string_view b,
                        std::string_view c, std::string_view d) {
  return whole.size() == a.size() + b.size() + c.size() + d.size() &&
         whole.substr(0, a.size()) == a && whole.substr(a.size(), b.size()) == b &&
         whole.substr(a.size() + b.size(), c.size()) == c &&
         whole.substr(a.size() + b.size() + c.size()) == d;
}
static_assert(IsJoinOf(kAfterName, kObjectOpenEnd.substr(1), kLineBreak, kFieldIndent,
                       kPositionOpen));
static_assert(IsJoinOf(kAfterPosition, kPositionClose, kLineBreak, kFieldIndent, kRotationOpen));
static_assert(IsJoinOf(kAfterRotation, kRotationClose, kLineBreak, kFieldIndent, kModelOpen));
inline constexpr char kNameEnd = kObjectOpenEnd.front();

// An object block in the layout of map writing, with any four texts, its empty last line
// included: what tests and benchmarks build maps from.
inline std::string ObjectBlock(std::string_view name, std::string_view position,
                               std::string_view rotation, std::string_view model) {
  std::string block;
  for (std::string_view piece : BlockPieces(name, position, rotation, model)) block += piece;
  block += kLineBreak;
  return block;
}

// A whole race map around `blocks`: the header lines, the blocks, and the closing line.
inline std::string RaceMap(std::string_view blocks) {
  std::string map;
  for (std::string_view line : kHeaderLines) map.append(line).append(kLineBreak);
  map.append(blocks).append(kMapClose).append(kLineBreak);
  return map;
}

}  // namespace zerft::race
