#pragma once
// Finding the calls that place things (objects, removed buildings, vehicles, pickups, actors,
// player classes) and object rows in Pawn source, as map makers paste it: whole scripts or bare
// lines.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace zerft {

enum class PawnFunction : std::uint8_t {
  kCreateObject,
  kCreateDynamicObject,
  kCreateDynamicObjectEx,
  kRemoveBuildingForPlayer,
  kCreateVehicle,
  kAddStaticVehicle,
  kAddStaticVehicleEx,
  kCreatePickup,
  kAddStaticPickup,
  kCreateDynamicPickup,
  kCreateActor,
  kCreateDynamicActor,
  kAddPlayerClass,
  kAddPlayerClassEx,
};
inline constexpr std::size_t kPawnFunctionCount = 14;

std::string_view PawnFunctionName(PawnFunction function);

// A call of one of the functions above.
struct PawnCall {
  PawnFunction function = PawnFunction::kCreateObject;
  std::int64_t line = 0;  // of its "(", from 1
  // The texts between the commas at the call's own level, as written (line breaks and comments
  // included; the blanks around an argument may be left out); "f()" has one empty argument.
  std::span<const std::string_view> arguments;
  bool closed = true;  // false when the text ends, or an unmatched "}" or "]" comes, before ")"
  // Every argument is words (letters, digits, "_", "@", ".", "+", "-") and blanks between them,
  // none around them, at most 64 arguments; then the bits of integerArguments and
  // numberArguments tell which are Pawn integer and number literals (IsPawnIntegerLiteral,
  // IsPawnNumberLiteral), those of largeArguments which literals have more than nine digits
  // before the point or an exponent (and so may be too large for a map).
  bool words = false;
  std::uint64_t integerArguments = 0;
  std::uint64_t numberArguments = 0;
  std::uint64_t largeArguments = 0;
  // What the call's value is assigned to ("obj" in "obj = CreateObject(...)"), or empty.
  std::string_view target;
  // The text of a "//" comment after the ")" and an optional ";" on the same line, to the end of
  // the line (less the line end).
  std::optional<std::string_view> comment;
  // The comment is printable ASCII, tabs and other control bytes excluded, without "&", "<",
  // ">" and a double quote: a text that XML takes as it is. Told while its end is looked for,
  // so that a writer need not look at its bytes again.
  bool commentXmlSafe = false;
};

// A brace of seven number literals, {model, x, y, z, rx, ry, rz}, outside any call.
struct PawnRow {
  std::int64_t line = 0;
  std::array<std::string_view, 7> fields;  // the literals, without the blanks around them
  // A "//" comment after the "}" and an optional ",".
  std::optional<std::string_view> comment;
  bool commentXmlSafe = false;  // as PawnCall's
};

class PawnHandler {
 public:
  virtual ~PawnHandler() = default;
  virtual void OnCall(const PawnCall& call) = 0;
  virtual void OnRow(const PawnRow& row) = 0;
  // Any other call: its name and its first argument as written, once that argument has ended.
  // Not for the keywords that take parentheses (if, while, for, switch, return, sizeof...).
  virtual void OnOtherCall(std::string_view name, std::string_view firstArgument,
                           std::int64_t line) = 0;
  // The text up to this 0-based byte position has been read.
  virtual void OnProgress(std::int64_t position) = 0;
};

// The ways of reading a call at once that ReadPawn tries before the general one, which follows
// the call's brackets and takes any call. Each takes a call whose arguments are words on one
// line and gives what the general way gives, but that it leaves out the blanks around the
// arguments and tells their literal kinds (PawnCall::words); a call it does not take goes on to
// the next way. ReadPawn tries them all: the tests hold each against the general way alone.
struct PawnCallReadings {
  bool numbers = true;          // number literals alone, checked in masks of the whole call
  bool numbersAndNames = true;  // number literals and names, so
  bool words = true;            // any words and blanks, an argument at a time
};

// Reads `text` once, handing on calls and rows in the order they end. Skips "//" and "/* */"
// comments, string literals ("..." with "\" escapes, raw \"...\" without), character literals
// and preprocessor lines (a "#" first on its line, continued by a "\" at the line end). A call
// is its name (a whole identifier) and "(", blanks allowed between; a declaration ("native",
// "forward", "stock", "public" or "static" before the name, a tag allowed between) is no call.
// Nesting is followed to 256 levels; what lies deeper is passed over as text.
void ReadPawn(std::string_view text, PawnHandler& handler);
// ReadPawn trying only the ways of `readings` before the general one.
void ReadPawn(std::string_view text, PawnHandler& handler, PawnCallReadings readings);

}  // namespace zerft
