#pragma once
// MTA:SA editor map to SAMP / open.mp script text.

#include <optional>
#include <string>
#include <string_view>

#include "conversion.h"
#include "conversion_report.h"

namespace zerft {

struct EditorToSampOptions {
  // The call an object becomes: CreateObject(model, x, y, z, rx, ry, rz); rows
  // {model, x, y, z, rx, ry, rz} of "new Objects[][object_info]"; or
  // CreateDynamicObject(model, x, y, z, rx, ry, rz, worldid, interiorid).
  SampFormat format = SampFormat::CreateObject;
  // Each line ends in " // ", the element's id and the values its call cannot carry.
  bool comments = true;
  // Replace every object's dimension (worldid) or interior (interiorid), -1 being all of them;
  // in the forms without those arguments the comment keeps the value given here.
  std::optional<int> world;
  std::optional<int> interior;
  // CreateDynamicObject's streamdistance and drawdistance, as map numbers; empty: not written.
  std::string streamDistance;
  std::string drawDistance;
};

// The streamer's own default, written where a draw distance needs the argument before it.
inline constexpr std::string_view kDefaultStreamDistance = "STREAMER_OBJECT_SD";

// A distance option (`what`: "stream distance", "draw distance") spelled as a Pawn float, empty
// for an empty one; ConversionError when it is no number ("stream distance \"x\" is not a
// number").
std::string SpelledDistance(std::string_view text, std::string_view what);

// Reads an editor map with ReadEditorMap and writes, in this order: a line per object (as the
// format says; xObjects opens its array at the first object), the RemoveBuildingForPlayer lines
// (a second one for a lodModel other than 0) under a comment that places them in
// OnPlayerConnect, the CreateVehicle(model, x, y, z, rotZ, colour1, colour2, -1) lines under
// "// Vehicles", and "// not converted: " with the element kinds that have no counterpart, each
// with its count, in the order they came; a blank line before each block that follows others.
// Numbers are spelled by AppendPawnFloat and AppendPawnInteger. With comments, a line keeps what
// its call cannot carry, as SampComment reads it back: the values of the attributes that no
// argument of the call holds (the fields of the kind's ElementSchema held by the comment, or by
// calls of another form) where they differ from their fallbacks, and a vehicle's colour that is no
// pair of palette indices; the interior and the dimension first, the others in the order of the
// fields. An object's interior and dimension are kept as its worldid and interiorid would be
// written; the other values are the map's text as written.
// Values are read as the MTA server reads them. An object, vehicle or removeWorldObject that
// lacks a required attribute (model, posX, posY, posZ, and a removal's radius) or holds what is
// no fitting number there is left out with a problem in the report, naming its line, id and the
// first such attribute in the order of the fields; the run goes on. An optional number that is
// none (not a number, not whole, out of range) is its attribute's default, with a warning that
// names the element, the attribute, the value and the default ("line 3: vehicle \"car\": rotX
// \"\" is not a number; 0 used"); the comment does not keep it. A vehicle's colours are split at
// commas and blanks: 3, 6, 9 or 12 values are RGB colours, any other count palette indices.
class EditorMapToSampConverter {
 public:
  // Throws ConversionError when a distance is not a number ("stream distance \"x\" is not a
  // number").
  explicit EditorMapToSampConverter(EditorToSampOptions options, TickSource ticks = SteadyTicks);

  // Runs inside ConversionRun: the lines go to the host, then UnlockControls, SetProgress(100),
  // and the caption. Throws XmlError when the map is not well-formed XML, after writing the
  // lines of the elements read before the fault.
  ConversionReport Run(ConversionHost& host, const InputText& input) const;

 private:
  EditorToSampOptions options_;
  TickSource ticks_;
};

}  // namespace zerft
