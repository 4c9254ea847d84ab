#pragma once
// The texture calls of SAMP objects (SetObjectMaterial, SetObjectMaterialText and the streamer's
// SetDynamicObjectMaterial, SetDynamicObjectMaterialText): reading one from the script text and
// writing it for an object of another form.
//
//   SetObjectMaterial(objectid, materialindex, modelid, txdname[], texturename[], materialcolor)
//   SetDynamicObjectMaterial(objectid, materialindex, modelid, txdname[], texturename[],
//                            materialcolor)
//   SetObjectMaterialText(objectid, text[], materialindex, materialsize, fontface[], fontsize,
//                         bold, fontcolor, backcolor, textalignment)
//   SetDynamicObjectMaterialText(objectid, materialindex, text[], materialsize, fontface[],
//                                fontsize, bold, fontcolor, backcolor, textalignment)
//
// The two text calls take the text and the material index in opposite orders, and only
// SetObjectMaterialText may leave the index out (it is 0 then).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zerft {

enum class MaterialFunction : std::uint8_t {
  kSetObjectMaterial,
  kSetObjectMaterialText,
  kSetDynamicObjectMaterial,
  kSetDynamicObjectMaterialText,
};

// The function of a call's name, or none.
std::optional<MaterialFunction> MaterialFunctionOf(std::string_view name);
std::string_view MaterialFunctionName(MaterialFunction function);
// Whether the function puts a text on the object (rather than a texture).
bool IsTextMaterial(MaterialFunction function);

// A texture call as the script has it.
struct MaterialCall {
  MaterialFunction function = MaterialFunction::kSetObjectMaterial;
  std::int64_t line = 0;  // of its "(", from 1; set by whoever knows it
  // The arguments as written, without the white space around them and without "//" comments
  // (which would take in what a line puts after them; "/* */" ones stay); the first is the
  // object's.
  std::vector<std::string> arguments;
  bool closed = true;  // false when the text ends, or a "]" or "}" comes, before its ")"
  // Why the call cannot be written on a line of its own, or empty: a string left open at its
  // line end, or a call inside it that the script's reader takes on its own.
  std::string_view fault;
  std::size_t end = 0;  // the position after its ")" (or where it stopped) in the text
};

// Reads the call whose first argument, a view into `text` as PawnHandler::OnOtherCall hands it
// on, is `firstArgument`: the arguments after it up to the ")" at the call's own level, over
// nested brackets, strings (raw ones too), character literals and comments, as ReadPawn passes
// them.
MaterialCall ReadMaterialCall(MaterialFunction function, std::string_view text,
                              std::string_view firstArgument);

// The name by which a material call's first argument and an object's variable are matched: the
// text without white space ("objs[ 3 ]" is "objs[3]"), or empty when it is not a name, with an
// index or not, made of identifiers, digits and "[", "]".
std::string ObjectVariableKey(std::string_view text);

// Appends the call as a line (without its line end) for an object of the streamer (`dynamic`)
// or not, addressed to `object`: the same function's or its twin's name, `object` in the first
// argument's place, the other arguments as written, ", " between them and ");" at the end. A
// text call changed to its twin has its text and material index swapped (a left-out index
// becoming 0); a call with a named argument (".text = ...") keeps its order.
void AppendMaterialLine(std::string& out, const MaterialCall& call, bool dynamic,
                        std::string_view object);

// The arguments after the object's as the streamer's call of the same kind takes them, the
// left-out index of a text call as 0: what two calls that put the same material on an object
// have alike, whichever twin they are.
std::vector<std::string> MaterialArguments(const MaterialCall& call);

}  // namespace zerft
