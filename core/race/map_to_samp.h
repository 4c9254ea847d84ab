#pragma once
// MTA race map text to SAMP object script text.

#include "conversion_report.h"

namespace zerft {

// At every "<obj" of the input, reads the object element that starts there and adds one row in
// the chosen SAMP form (CreateDynamicObject: the CreateObject row with that call's name). An
// element in the layout that map writing gives (race_layout.h) is read from where that layout
// puts its name, position, rotation and model; any other "<object" element with a name by its
// tags (race_tags.h), and one without all three texts is left out, named in the report's
// problems. Rotations are turned from radians into degrees with ScaleAngle and
// DegreesPerRadian. Errors: ERangeError when the text ends inside an element that is not in the
// written layout, EOverflow for an angle beyond the float range; the rows added before stay.
class MapToSampConverter {
 public:
  MapToSampConverter(SampFormat format, bool commentNames, TickSource ticks = SteadyTicks)
      : format_(format), commentNames_(commentNames), ticks_(ticks) {}

  // Runs the conversion; the report counts the rows and names the elements left out.
  ConversionReport Run(ConversionHost& host, const InputText& input) const;

 private:
  SampFormat format_;
  bool commentNames_;
  TickSource ticks_;
};

}  // namespace zerft
