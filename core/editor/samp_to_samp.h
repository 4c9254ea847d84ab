#pragma once
// SAMP / open.mp object script text to object script text of another form (or the same one with
// other streamer arguments), textures included.

#include <optional>
#include <string>

#include "conversion.h"
#include "conversion_report.h"

namespace zerft {

struct SampToSampOptions {
  // The form written: CreateObject calls, xObjects rows, or CreateDynamicObject calls.
  SampFormat format = SampFormat::CreateObject;
  // Every object's worldid or interiorid, -1 being all of them; none: the object's own, or -1
  // (all) for an object whose call gives none, as CreateObject does.
  std::optional<int> world;
  std::optional<int> interior;
  // CreateDynamicObject's streamdistance and drawdistance for every object, as map numbers;
  // empty: the object's own, when its call gives one.
  std::string streamDistance;
  std::string drawDistance;
};

// Reads the script as SampToEditorMapConverter does (ReadPawn, every call that it reads) and
// writes what EditorMapToSampConverter writes of the map that gives, in the chosen form:
// the objects, then the removed buildings, vehicles, pickups, actors and player classes each in
// their block, each line with the comment that keeps what its call cannot carry. A line's comment
// keeps the id of its call's comment as the script has it (in its bytes, shared with other lines
// or not); one whose call had no comment has none unless it keeps values (or its removal's LOD
// model follows it, which names it by the id made for it). Besides:
// - a CreateDynamicObject gets worldid and interiorid -1 where its object had none and no option
//   sets them, then -1 (every player), the stream distance and the draw distance where the
//   options or the object's own call give one (STREAMER_OBJECT_SD before a draw distance alone);
//   a CreateObject gets the draw distance of its object's call;
// - a pickup or an actor gets the world and interior -1 where its call shows it in every one (a
//   negative one given, the streamer's left out, CreatePickup's interior) and no option sets
//   them;
// - the texture calls (object_materials.h) whose first argument names the variable that a
//   converted object went to last ("tmpobjid = CreateObject(...)", "new obj = ...",
//   "objs[3] = ...") follow that object in the order they came, addressed to "tmpobjid", which
//   the object's line is then assigned to ("tmpobjid = CreateDynamicObject(...);"); the first
//   line is then "new tmpobjid;". The forms with calls take the call of their own family (the
//   streamer's or not). A texture call on anything else is a problem; in the xObjects form, which
//   has no objects to address, the texture calls are counted under "not converted";
// - the other lines of the script that hold text are left out, and counted ("// not converted: 12
//   other lines" at the end, with the arguments given that no call written carries, "// not
//   kept: 3 areaid"); a run that writes nothing writes neither.
class SampToSampConverter {
 public:
  // Throws ConversionError when a distance is not a number ("stream distance \"x\" is not a
  // number").
  explicit SampToSampConverter(SampToSampOptions options, TickSource ticks = SteadyTicks);

  // Runs inside ConversionRun: the lines go to the host, then UnlockControls, SetProgress(100)
  // and the caption.
  ConversionReport Run(ConversionHost& host, const InputText& input) const;

 private:
  SampToSampOptions options_;
  TickSource ticks_;
};

}  // namespace zerft
