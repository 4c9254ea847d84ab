#pragma once
// SAMP object script text to MTA race map text.

#include <stdexcept>

#include "conversion_report.h"

namespace zerft {

// Walks the input byte by byte; at every object marker ("Crea" with "(" 12 bytes on, or "{")
// reads seven comma-separated fields (model, x, y, z, rx, ry, rz) up to the closing ")" or "}",
// each without the blanks, tabs, CR and LF around it, and writes one object block of the race map,
// the rotations turned from degrees into radians with ScaleAngle and RadiansPerDegree. A "{" whose
// next byte other than blank, tab, CR and LF is another "{" opens an array and is no object.
// Errors: ERangeError when "Crea" stands within the last twelve bytes, EOverflow for an angle
// beyond the float range; the blocks before stay.
class SampToMapConverter {
 public:
  // `format` is CreateObject or xObjects, the forms that this reader finds; std::invalid_argument
  // for CreateDynamicObject.
  explicit SampToMapConverter(SampFormat format, TickSource ticks = SteadyTicks)
      : format_(format), ticks_(ticks) {
    if (format == SampFormat::CreateDynamicObject) {
      throw std::invalid_argument("a race map is read from CreateObject or xObjects text only");
    }
  }

  // Runs the conversion; the report counts the objects written.
  ConversionReport Run(ConversionHost& host, const InputText& input) const;

 private:
  SampFormat format_;
  TickSource ticks_;
};

}  // namespace zerft
