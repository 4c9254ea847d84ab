#pragma once
// One text through the integer engine and through the x87 reference: ReadDecimal's 80 bits, and
// ScaleAngle's single result or EOverflow with each factor, the text alone and read in place
// inside a longer one.

#include <string>
#include <string_view>

#include "x87_reference.h"

#if ZERFT_X87_REFERENCE
namespace zerft {

// What differs, for a message; empty when the engine and the reference agree on everything.
std::string EngineDifference(std::string_view text);

}  // namespace zerft
#endif
