#pragma once
// How numbers are spelled between editor maps and Pawn scripts.
//
// A map number is a decimal: an optional sign, digits with an optional "." and fraction (either
// side may be empty, not both), an optional exponent, with blanks (space, tab, CR, LF) around it.
// A plain decimal is the spelling Pawn takes as it is: an optional "-", digits, and optionally "."
// followed by digits ("-0", "007.50" are plain; "+5", "1.", ".5", "1e2" are not).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zerft {

enum class NumberProblem { kNone, kNotANumber, kNotWhole, kOutOfRange };

// Appends the Pawn Float argument for the map number `text`: a plain decimal as written (".0"
// added when it has no "."), any other spelling as the shortest plain decimal that reads back as
// the same float ("1e2" gives "100.0", "+.5" gives "0.5"). kOutOfRange when the value lies beyond
// the float range; a value too small for a float becomes zero with its sign. Appends nothing when
// it gives a problem.
NumberProblem AppendPawnFloat(std::string& out, std::string_view text);

// Appends the Pawn integer for the map number `text`: plain digits as written, any other spelling
// of a whole number as its digits ("1.0" and "1e1" give "1" and "10"). kNotWhole when it has a
// fraction, kOutOfRange beyond the 32-bit range. Appends nothing when it gives a problem.
NumberProblem AppendPawnInteger(std::string& out, std::string_view text);

// The value of the map number `text` (nothing when it is none), for comparing with a default.
std::optional<double> MapNumberValue(std::string_view text);

// The value of the map number `text` when it is a whole number in the 32-bit range.
std::optional<long> MapIntegerValue(std::string_view text);

// The values of a map's colour list into `values`, which it replaces: the pieces between commas
// and blanks (space, tab, CR, LF), as MTA splits them, runs of them one separator. False when a
// piece is no whole number in the 32-bit range (MapIntegerValue); `values` is then unspecified.
bool ColourValues(std::string_view text, std::vector<long>& values);

// True when `text` is a Pawn integer literal: an optional "-" and decimal digits.
bool IsPawnIntegerLiteral(std::string_view text);

// True when `text` is a Pawn number literal: an integer literal, optionally followed by "." and
// digits, and then optionally by an exponent ("e" or "E", an optional sign, digits).
bool IsPawnNumberLiteral(std::string_view text);

}  // namespace zerft
