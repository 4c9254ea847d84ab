#pragma once
// Deterministic MTA:SA editor maps, for the benchmark and the round-trip tests.

#include <cstddef>
#include <cstdint>
#include <string>

namespace zerft::bench {

enum class EditorMapVariety {
  // As the editor saves them: every attribute in the editor's order, ids such as
  // "object (drvin_screen) (12)", mostly objects, some removed buildings and vehicles, a few
  // pickups, peds, race spawnpoints (with a vehicle), markers and checkpoints.
  kAsSaved,
  // Every element kind and every value that a conversion keeps: attributes left out, in another
  // order and unknown ones; numbers in every spelling the conversions accept; scale, alpha,
  // collisions and the other values without a call argument; LOD models; vehicles with palette
  // and RGB colours, tilts, plates, upgrades; pickups of each type, peds, spawnpoints with a skin
  // (some with an older map's rot) or a vehicle; ids with blanks, quotes, "=", tabs, line breaks,
  // markup characters and Cyrillic; self-closing tags. Ids are unique, dimensions and interiors
  // 0 or more, so that converting to SAMP and back gives every element again.
  kEveryValue,
};

// A map of at least `bytes` bytes, "<map edf:definitions=\"editor_main\">" to "</map>", one
// element a line, CR LF line ends.
std::string MakeEditorMap(std::size_t bytes, EditorMapVariety variety, std::uint32_t seed = 1);

}  // namespace zerft::bench
