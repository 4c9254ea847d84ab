#pragma once
// The comment after a converted SAMP line: the element's id, then the values that the call
// cannot carry, so that converting the script back restores them.
//
//   CreateObject(1337, 1.0, 2.0, 3.0, 0.0, 0.0, 0.0); // wall (1) scale=0.5 collisions=false
//   CreateVehicle(411, 1.0, 2.0, 3.0, 90.0, -1, -1, -1); // "my \"car\"" plate="ZERFT 01"
//
// The id comes first. It is written as it is unless that could read back otherwise (it is empty,
// holds "=", a control character or blanks at an end, or starts with a double quote); then it is
// quoted, with \" for a double quote, \\ for a backslash and \xHH for a control character. Then
// come `key=value` pairs, a blank before each; a value that is empty or holds a blank or a
// control character, or starts with a double quote, is quoted the same way. An attribute that
// the element tables do not have for the kind (a vehicle's "locked", an editor's own) is kept by
// its name, always with its value quoted:
//
//   CreateVehicle(411, 1.0, 2.0, 3.0, 90.0, -1, -1, -1); // car locked="true"
//
// A comment that does not read in this syntax, with the keys known for its element kind and
// values that fit them (a number where the map holds a number), or other names of ASCII letters,
// digits, "_", ":", "." and "-" with quoted values, is an id as a whole: map makers' own comments
// ("// bridge, east part", "// gate x=5") become ids.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "element_schema.h"

namespace zerft {

// A value kept in a comment: an attribute name, or "lod" for the second removal of a building.
struct KeptValue {
  std::string_view key;
  std::string_view value;
  bool quoted = false;  // always quoted: an attribute that the tables do not have for the kind
};

// Whether a comment keeps an attribute named `name` that the tables do not have for `kind`: its
// name is ASCII that XML takes (a letter, "_" or ":" first, then also digits, "." and "-") and
// none that the comment syntax has for the kind.
bool KeepsOtherAttribute(std::string_view name, ElementKind kind);

// The key that marks a RemoveBuildingForPlayer line as the removal of the LOD model of the
// element before it.
inline constexpr std::string_view kLodKey = "lod";

// Appends " // ", the id and the kept values; nothing when both are empty.
void AppendSampComment(std::string& out, std::string_view id, std::span<const KeptValue> values);

// A comment read back.
class SampComment {
 public:
  // Reads the text after "//" (to the end of its line, less the line end) for an element of
  // `kind`. The keys that `kind` accepts are the attributes a comment may keep for it
  // (CommentAttributesOf), and kLodKey for a removal; a value must be what its attribute's
  // ValueKind says: a number in the float range, an integer within 32 bits, a comma list of
  // integers, any text (kLodKey's).
  void Read(std::string_view text, ElementKind kind);

  // The id: a view of the text read, or of this reader's own copy when the id was quoted; valid
  // while both are and until the next Read.
  std::string_view Id() const { return id_; }
  // The values read, in their order; a key given twice appears twice.
  struct Value {
    // One of the accepted names, held statically; or another attribute's name, a view of the
    // text read.
    std::string_view key;
    std::optional<Attribute> attribute;  // the attribute of the kind the key names
    bool other = false;                  // an attribute that the tables do not have for the kind
    std::string text;
  };
  std::span<const Value> Values() const { return {values_.data(), count_}; }

 private:
  bool ReadStrict(std::string_view text, ElementKind kind);
  bool ReadPairs(std::string_view text, ElementKind kind);
  Value& NextValue();

  std::string_view id_;
  std::string quotedId_;       // a quoted id without its quotes and escapes
  std::vector<Value> values_;  // the first count_ are this comment's; the rest keep capacity
  std::size_t count_ = 0;
};

}  // namespace zerft
