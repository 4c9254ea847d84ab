#pragma once
// The values of an editor map element's attributes, the lines in which the editor writes
// elements, and the XML text of their values. What each kind of element is lies in
// element_schema.h.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "element_schema.h"
#include "line_format.h"

namespace zerft {

// The attribute of a name as the editor spells it ("posX", "doublesided", "lodModel").
std::optional<Attribute> AttributeOf(std::string_view name);

// The values of one element's attributes, by attribute; a value is set or not, and a set value
// may be empty. The texts are borrowed. Reused from element to element, since making one costs
// more than filling it.
class AttributeValues {
 public:
  // An XML-safe value of at most this many bytes whose bytes can be read this far is short: the
  // writer copies it in one move.
  static constexpr std::size_t kShortBytes = 32;

  void Clear() {
    set_ = 0;
    xmlSafe_ = 0;
    short_ = 0;
  }
  void Set(Attribute attribute, std::string_view value) {
    values_[Index(attribute)] = value;
    set_ |= AttributeBit(attribute);
    xmlSafe_ &= ~AttributeBit(attribute);
    short_ &= ~AttributeBit(attribute);
  }
  // Sets a value known to be XML-safe, holding nothing that XML escapes (a number literal, say),
  // so that it is written as it is.
  void SetXmlSafe(Attribute attribute, std::string_view value) {
    values_[Index(attribute)] = value;
    set_ |= AttributeBit(attribute);
    xmlSafe_ |= AttributeBit(attribute);
    // One unsigned comparison tells that the value starts inside the source, far enough from its
    // end (a start before the source wraps round to far beyond it).
    const bool isShort =
        value.size() <= kShortBytes &&
        reinterpret_cast<std::uintptr_t>(value.data()) - sourceStart_ < shortStarts_;
    short_ = isShort ? short_ | AttributeBit(attribute) : short_ & ~AttributeBit(attribute);
  }
  // SetXmlSafe for a value of at most kShortBytes bytes that lies in a buffer which can be read
  // kShortBytes bytes from the value's start.
  void SetXmlSafeInPaddedBuffer(Attribute attribute, std::string_view value) {
    values_[Index(attribute)] = value;
    set_ |= AttributeBit(attribute);
    xmlSafe_ |= AttributeBit(attribute);
    short_ |= AttributeBit(attribute);
  }
  void Unset(Attribute attribute) { set_ &= ~AttributeBit(attribute); }
  bool Has(Attribute attribute) const { return (set_ & AttributeBit(attribute)) != 0; }
  bool IsXmlSafe(Attribute attribute) const { return (xmlSafe_ & AttributeBit(attribute)) != 0; }
  // Bit k set for the attribute of value k that is set.
  std::uint32_t SetBits() const { return set_; }
  // Whether every value set is short.
  bool AllShort() const { return (set_ & ~short_) == 0; }
  // The value, or nothing when it is not set.
  std::optional<std::string_view> Get(Attribute attribute) const {
    if (!Has(attribute)) return std::nullopt;
    return values_[Index(attribute)];
  }
  // The value of an attribute that is set.
  std::string_view At(Attribute attribute) const { return values_[Index(attribute)]; }

  // Values that lie inside `text` may be read past their end, up to the end of `text`: a writer
  // then copies them in whole words. Kept when the values are cleared.
  void SetSource(std::string_view text) {
    sourceStart_ = reinterpret_cast<std::uintptr_t>(text.data());
    sourceEnd_ = sourceStart_ + text.size();
    shortStarts_ = text.size() >= kShortBytes ? text.size() - kShortBytes + 1 : 0;
  }
  // Whether `value` lies inside the source.
  bool InSource(std::string_view value) const { return Readable(value, value.size()); }
  // Whether the `bytes` bytes from the start of `value` lie inside the source.
  bool Readable(std::string_view value, std::size_t bytes) const {
    const auto start = reinterpret_cast<std::uintptr_t>(value.data());
    return start >= sourceStart_ && start <= sourceEnd_ && sourceEnd_ - start >= bytes;
  }

 private:
  static std::size_t Index(Attribute attribute) { return static_cast<std::size_t>(attribute); }
  std::array<std::string_view, kAttributeCount> values_;
  std::uint32_t set_ = 0;
  std::uint32_t xmlSafe_ = 0;
  std::uint32_t short_ = 0;
  std::uintptr_t sourceStart_ = 0;
  std::uintptr_t sourceEnd_ = 0;
  std::uintptr_t shortStarts_ = 0;  // the offsets in the source at which a short value may start
};

// An attribute of an element that the element tables do not have for its kind: the editor's own,
// a documented one they leave to the comment as it is (a vehicle's "locked"). Texts borrowed.
struct OtherAttribute {
  std::string_view name;
  std::string_view value;
};

// The first line of a map written by this tool, and its last.
inline constexpr std::string_view kEditorMapHeader = "<map edf:definitions=\"editor_main\">";
inline constexpr std::string_view kEditorMapFooter = "</map>";
// How a script written from a map starts that keeps the map's root, when that is not
// kEditorMapHeader's: its start tag after "// ", as XML writes it, as the script's first line:
//   // <map edf:definitions="race,editor_main">
inline constexpr std::string_view kRootLinePrefix = "// <";

// Writes elements as lines (without a line end): four blanks, the start tag with its attributes
// in the order the editor writes them (the kind's ElementSchema::line), the end tag. An attribute
// that is not set is written with its fallback where the editor always writes it, else left out:
//   <vehicle id="car" interior="0" dimension="0" model="411" posX="1" posY="2" posZ="3"
//            rotX="0" rotY="0" rotZ="0"></vehicle>
// Values are UTF-8; they are escaped as AppendXmlAttributeText does. The text between two values
// is joined once for each kind and set of attributes met, and kept for the lines that follow.
class ElementLineWriter {
 public:
  // The values of the commonest line, the fast path of a script of objects: an object with
  // nothing set but its id, model, position, rotation, interior and dimension (what
  // CreateDynamicObject gives up to its interiorid), each XML-safe; the values but the id short.
  // In the order the line writes them.
  struct CommonObject {
    ReadableText id;
    ShortText interior;
    ShortText model;
    ShortText dimension;
    ShortText posX;
    ShortText posY;
    ShortText posZ;
    ShortText rotX;
    ShortText rotY;
    ShortText rotZ;
  };

  // The values of the commonest removal: nothing set but its id, model, LOD model, position and
  // radius, each XML-safe; the values but the id short. In the order the line writes them.
  struct CommonRemoval {
    ReadableText id;
    ShortText radius;
    ShortText model;
    ShortText lodModel;
    ShortText posX;
    ShortText posY;
    ShortText posZ;
  };

  ElementLineWriter();
  ~ElementLineWriter();
  ElementLineWriter(const ElementLineWriter&) = delete;
  ElementLineWriter& operator=(const ElementLineWriter&) = delete;

  // The room that Write needs for the element: the most bytes its line can take, and some more,
  // since the writer moves whole words.
  static std::size_t Room(ElementKind kind, const AttributeValues& values,
                          std::span<const OtherAttribute> others = {});
  // Writes the element's line at `out`, which has Room bytes, and gives its end; `others` after
  // the attributes of the kind, in their order, their values escaped as the others are.
  char* Write(char* out, ElementKind kind, const AttributeValues& values,
              std::span<const OtherAttribute> others = {});
  // The line that Write gives for a CommonObject's values, by a format joined when compiling,
  // without looking up the line's pieces: what Room and Write cost there matters for a script of
  // millions of such objects.
  static std::size_t CommonObjectRoom(const CommonObject& object);
  static char* WriteCommonObject(char* out, const CommonObject& object);
  // Likewise for a CommonRemoval's values.
  static std::size_t CommonRemovalRoom(const CommonRemoval& removal);
  static char* WriteCommonRemoval(char* out, const CommonRemoval& removal);

 private:
  struct Program;
  const Program& ProgramFor(ElementKind kind, std::uint32_t set);
  std::unique_ptr<Program[]> programs_;
};

// `text` with each character that XML 1.0 cannot hold (the control characters but tab, CR and
// LF; U+FFFE, U+FFFF) as U+FFFD, which AppendXmlAttributeText writes for it: `text` itself when it
// holds none, else `buffer`, filled. Two texts that differ only there are written alike.
std::string_view XmlCharactersOnly(std::string_view text, std::string& buffer);

// Whether AppendXmlAttributeText may change `text`: it holds a control character, "&", "<",
// ">", """ or EF (which may start U+FFFE or U+FFFF).
bool MayNeedXmlEscapes(std::string_view text);

// Whether `text` is XML-safe ASCII: without a control character, "&", "<", ">" or """, UTF-8
// that AppendXmlAttributeText leaves as it is.
bool IsXmlSafeAscii(std::string_view text);

// Appends UTF-8 `text` as the text of a double-quoted XML attribute: "&", "<", ">" and """
// become entities, tab, CR and LF character references (so that they survive the attribute
// value normalisation of a reader), and the characters that XML 1.0 cannot hold (the other
// control characters, U+FFFE, U+FFFF) U+FFFD.
void AppendXmlAttributeText(std::string& out, std::string_view text);

}  // namespace zerft
