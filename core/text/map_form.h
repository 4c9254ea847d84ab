#pragma once
// Which form of MTA map a text holds.

#include <string_view>

namespace zerft {

enum class MapForm { kRace, kEditor };

// kEditor when the text holds a start tag of an "object", "vehicle", "removeWorldObject",
// "pickup", "ped" or "spawnpoint" element with a "posX" attribute and no "<position>" element
// anywhere; kRace otherwise, also for a text that is no map at all. Tags inside XML comments and
// CDATA sections do not count. A UTF-16 text (by its byte order mark, or "<" as its first
// character) is looked at by its characters. One pass that visits only the "<" characters; a race
// map is decided at its first position element.
MapForm DetectMapForm(std::string_view text);

// What a text looks like, for the word a front end gives when a conversion found nothing in it.
enum class TextKind {
  kEmpty,              // nothing but blanks, tabs and line breaks
  kEditorMap,          // an editor map (DetectMapForm)
  kRaceMap,            // another map: a "<map" or "<object" tag
  kCreateObjectCalls,  // "CreateObject(" calls
  kXObjectsRows,       // rows of an xObjects array: "{" and a number
  kEditorScript,       // calls that an editor map takes and a race map does not: streamer
                       // objects, vehicles, removed buildings, pickups, actors, player classes
  kOther,
};

// The first kind of the list above that `text` is.
TextKind TextKindOf(std::string_view text);

}  // namespace zerft
