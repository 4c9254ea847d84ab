#pragma once
// SAMP / open.mp script text to an MTA:SA editor map.

#include <memory>

#include "conversion.h"
#include "conversion_report.h"
#include "pawn_reader.h"

namespace zerft {

// Reads the script with ReadPawn and writes an editor map: "<map edf:definitions=\"editor_main\">",
// one element a line in the order of the script, then XML comments with the calls on converted
// objects and vehicles that have no counterpart ("<!-- not converted: 2 SetObjectMaterial -->")
// and the arguments given that a map cannot hold ("<!-- not kept: 5 streamdistance -->"), then
// "</map>". The calls are those of the kinds' ElementSchema (element_schema.h), each parameter
// giving the attribute its table names:
//   CreateObject(modelid, x, y, z, rx, ry, rz, drawdistance)
//   CreateDynamicObject(modelid, x, y, z, rx, ry, rz, worldid, interiorid, playerid,
//                       streamdistance, drawdistance, areaid, priority)
//   CreateDynamicObjectEx(modelid, x, y, z, rx, ry, rz, streamdistance, drawdistance, worlds,
//                         interiors, players, areas, priority, maxworlds, maxinteriors,
//                         maxplayers, maxareas)
//   {modelid, x, y, z, rx, ry, rz}: an object each
//   RemoveBuildingForPlayer(playerid, modelid, x, y, z, radius): a removeWorldObject
//   CreateVehicle(modelid, x, y, z, angle, color1, color2, respawn_delay, addsiren),
//   AddStaticVehicle(modelid, x, y, z, angle, color1, color2),
//   AddStaticVehicleEx(modelid, x, y, z, angle, color1, color2, respawn_delay, addsiren): a
//     vehicle, angle its rotZ, color "color1,color2" (or "color1") for palette indices
// A worldid or interiorid of 0 or more, or a worlds or interiors array of one such number, is the
// element's dimension or interior. Optional arguments may be left out, be "_" or be named
// (".streamdistance = 300.0"). The arguments of the attributes every call of the kind holds (the
// model, position, rotation, radius and angle) must be number literals (the model an integer): a
// call whose are not is left out with a problem in the report naming its line, such as
// "line 12: CreateObject: x \"pos[0]\" is not a number". The id is the call's trailing comment
// (read by SampComment, whose kept values are applied last), else "object (N)" and so on;
// UniqueIds makes it unique. A comment that is not UTF-8 is read as code page 1251. A
// RemoveBuildingForPlayer whose comment holds "lod=true" and the id of the removal just before it
// gives that removal its lodModel.
class SampToEditorMapConverter {
 public:
  explicit SampToEditorMapConverter(TickSource ticks = SteadyTicks) : ticks_(ticks) {}

  // Runs inside ConversionRun: the lines go to the host, then UnlockControls, SetProgress(100)
  // and the caption.
  ConversionReport Run(ConversionHost& host, const InputText& input) const;

 private:
  TickSource ticks_;
};

// The writer that Run drives, for a run that reads the script itself: it takes what ReadPawn hands
// on as Run does (a call it leaves out adds a problem to the report while it is handed on), and
// writes the map at Finish.
class EditorMapWriter {
 public:
  EditorMapWriter(ConversionHost& host, const InputText& input, ConversionReport& report);
  ~EditorMapWriter();
  EditorMapWriter(const EditorMapWriter&) = delete;
  EditorMapWriter& operator=(const EditorMapWriter&) = delete;

  PawnHandler& Handler();
  // The elements of the map so far: one for each call handed on that it takes, but for a
  // RemoveBuildingForPlayer that gives the removal before it its LOD model.
  std::int64_t Elements() const;
  // Writes what is held and the end of the map.
  void Finish();

 private:
  struct Writer;
  std::unique_ptr<Writer> writer_;
};

}  // namespace zerft
