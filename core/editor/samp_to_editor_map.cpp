#include "samp_to_editor_map.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <span>
#include <unordered_set>

#include "blanks.h"
#include "editor_map.h"
#include "number_text.h"
#include "pawn_reader.h"
#include "samp_comment.h"
#include "text_encoding.h"
#include "unique_ids.h"

namespace zerft {

namespace {

// What an argument of a call becomes.
enum class Role : std::uint8_t {
  kModel,
  kPosX,
  kPosY,
  kPosZ,
  kRotX,
  kRotY,
  kRotZ,
  kRadius,
  kAngle,
  kWorld,
  kInterior,
  kWorlds,     // an array whose one number is the world
  kInteriors,  // an array whose one number is the interior
  kColour1,
  kColour2,
  kPlayer,  // the player a building is removed for: every player, in a map
  kExtra,   // no counterpart: counted as not kept unless it has its usual value
  kCount
};

struct Parameter {
  std::string_view name;
  Role role;
  // kExtra: the spellings that leave the parameter as it usually is, "|" between them.
  std::string_view usual = {};
  std::string_view alias = {};  // another name a named argument may give
};

constexpr Parameter kModel{"modelid", Role::kModel};
constexpr Parameter kX{"x", Role::kPosX};
constexpr Parameter kY{"y", Role::kPosY};
constexpr Parameter kZ{"z", Role::kPosZ};
constexpr Parameter kRx{"rx", Role::kRotX};
constexpr Parameter kRy{"ry", Role::kRotY};
constexpr Parameter kRz{"rz", Role::kRotZ};
constexpr Parameter kAngle{"angle", Role::kAngle};
constexpr Parameter kColour1{"color1", Role::kColour1, {}, "colour1"};
constexpr Parameter kColour2{"color2", Role::kColour2, {}, "colour2"};
constexpr Parameter kStreamDistance{"streamdistance", Role::kExtra, "STREAMER_OBJECT_SD"};
constexpr Parameter kDrawDistance{"drawdistance", Role::kExtra, "STREAMER_OBJECT_DD"};
constexpr Parameter kPriority{"priority", Role::kExtra, "0"};
constexpr Parameter kAddSiren{"addsiren", Role::kExtra, "0|false"};

// The parameters of an object call: the model, position and rotation, then `rest`.
template <std::size_t N>
constexpr std::array<Parameter, 7 + N> ObjectCall(const Parameter (&rest)[N]) {
  std::array<Parameter, 7 + N> parameters = {kModel, kX, kY, kZ, kRx, kRy, kRz};
  for (std::size_t k = 0; k < N; ++k) parameters[7 + k] = rest[k];
  return parameters;
}

constexpr Parameter kCreateObjectRest[] = {{"drawdistance", Role::kExtra, "0"}};
constexpr Parameter kCreateDynamicObjectRest[] = {{"worldid", Role::kWorld},
                                                  {"interiorid", Role::kInterior},
                                                  {"playerid", Role::kExtra, "-1"},
                                                  kStreamDistance,
                                                  kDrawDistance,
                                                  {"areaid", Role::kExtra, "-1"},
                                                  kPriority};
constexpr Parameter kCreateDynamicObjectExRest[] = {
    kStreamDistance,
    kDrawDistance,
    {"worlds", Role::kWorlds},
    {"interiors", Role::kInteriors},
    {"players", Role::kExtra, "{-1}"},
    {"areas", Role::kExtra, "{-1}|{STREAMER_TAG_AREA:-1}|{STREAMER_TAG_AREA-1}"},
    kPriority,
    {"maxworlds", Role::kExtra, "sizeofworlds"},
    {"maxinteriors", Role::kExtra, "sizeofinteriors"},
    {"maxplayers", Role::kExtra, "sizeofplayers"},
    {"maxareas", Role::kExtra, "sizeofareas"}};
constexpr auto kCreateObject = ObjectCall(kCreateObjectRest);
constexpr auto kCreateDynamicObject = ObjectCall(kCreateDynamicObjectRest);
constexpr auto kCreateDynamicObjectEx = ObjectCall(kCreateDynamicObjectExRest);
constexpr Parameter kRemoveBuildingForPlayer[] = {{"playerid", Role::kPlayer}, kModel, kX, kY, kZ,
                                                  {"radius", Role::kRadius}};
constexpr Parameter kCreateVehicle[] = {
    kModel,   kX, kY, kZ, kAngle, kColour1, kColour2, {"respawn_delay", Role::kExtra, "-1"},
    kAddSiren};
constexpr Parameter kAddStaticVehicle[] = {kModel, kX, kY, kZ, kAngle, kColour1, kColour2};
constexpr Parameter kAddStaticVehicleEx[] = {
    kModel, kX, kY, kZ, kAngle, kColour1, kColour2, {"respawn_delay", Role::kExtra}, kAddSiren};

std::span<const Parameter> ParametersOf(PawnFunction function) {
  switch (function) {
    case PawnFunction::kCreateObject:
      return kCreateObject;
    case PawnFunction::kCreateDynamicObject:
      return kCreateDynamicObject;
    case PawnFunction::kCreateDynamicObjectEx:
      return kCreateDynamicObjectEx;
    case PawnFunction::kRemoveBuildingForPlayer:
      return kRemoveBuildingForPlayer;
    case PawnFunction::kCreateVehicle:
      return kCreateVehicle;
    case PawnFunction::kAddStaticVehicle:
      return kAddStaticVehicle;
    case PawnFunction::kAddStaticVehicleEx:
      break;
  }
  return kAddStaticVehicleEx;
}

ElementKind KindOf(PawnFunction function) {
  switch (function) {
    case PawnFunction::kCreateObject:
    case PawnFunction::kCreateDynamicObject:
    case PawnFunction::kCreateDynamicObjectEx:
      return ElementKind::kObject;
    case PawnFunction::kRemoveBuildingForPlayer:
      return ElementKind::kRemoveWorldObject;
    default:
      return ElementKind::kVehicle;
  }
}

bool IsIdentifierByte(char ch) {
  return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') ||
         ch == '_' || ch == '@';
}

// A name compared without case and underscores, so that respawn_delay and respawnDelay meet.
bool SameName(std::string_view a, std::string_view b) {
  auto next = [](std::string_view s, std::size_t& i) {
    while (i < s.size() && s[i] == '_') ++i;
    if (i == s.size()) return '\0';
    const char ch = s[i++];
    return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch + 32) : ch;
  };
  std::size_t i = 0;
  std::size_t j = 0;
  while (true) {
    const char x = next(a, i);
    if (x != next(b, j)) return false;
    if (x == '\0') return true;
  }
}

// `text` less its blanks, for comparing spellings such as "{ -1 }" and "{-1}".
std::string WithoutBlanks(std::string_view text) {
  std::string compact;
  for (char ch : text) {
    if (!IsWhiteSpace(ch)) compact += ch;
  }
  return compact;
}

bool IsUsual(const Parameter& parameter, std::string_view value) {
  std::string compact;
  if (std::any_of(value.begin(), value.end(), IsWhiteSpace)) {
    compact = WithoutBlanks(value);
    value = compact;
  }
  // The spellings as written first: they are what scripts hold, and cost no number reading.
  auto each = [&](auto&& usual) {
    for (std::string_view spellings = parameter.usual; !spellings.empty();) {
      const std::size_t bar = std::min(spellings.find('|'), spellings.size());
      if (usual(spellings.substr(0, bar))) return true;
      spellings.remove_prefix(std::min(bar + 1, spellings.size()));
    }
    return false;
  };
  if (each([&](std::string_view usual) { return value == usual; })) return true;
  if (!IsPawnNumberLiteral(value)) return false;
  const std::optional<double> number = MapNumberValue(value);
  return each([&](std::string_view usual) {
    return IsPawnNumberLiteral(usual) && MapNumberValue(usual) == number;
  });
}

// The number inside "{ 5 }", or nothing.
std::optional<std::string_view> OnlyArrayNumber(std::string_view value) {
  if (value.size() < 2 || value.front() != '{' || value.back() != '}') return std::nullopt;
  const std::string_view inner = TrimWhiteSpace(value.substr(1, value.size() - 2));
  if (!IsPawnIntegerLiteral(inner)) return std::nullopt;
  return inner;
}

// True for an integer literal of 0 or more within 32 bits ("-0" too).
bool IsIndex(std::string_view literal) {
  if (literal.size() < 10 && literal[0] != '-') return true;
  const std::optional<long> value = MapIntegerValue(literal);
  return value && *value >= 0;
}

// "0", the default of the attributes a short line may leave out, readable in whole moves.
constexpr char kPaddedZero[2 * kCopyWidth] = "0";
constexpr ShortText kZero{std::string_view(kPaddedZero, 1)};

// A removal that waits for the call after it: its texts that lie in the script stay valid, the
// others (kept values, an id read from quotes) are copied.
struct HeldRemoval {
  std::array<std::string, kAttributeCount> texts;
  AttributeValues values;      // views of the script or of texts
  std::string_view commentId;  // the id as the comment gave it, before it was made unique
  std::string commentIdText;   // its copy, when it does not lie in the script
  bool commentIdPlain = true;

  void CopyFrom(const AttributeValues& from, std::string_view id, bool idPlain) {
    values = from;
    for (std::uint32_t set = from.SetBits(); set != 0; set &= set - 1) {
      const auto attribute = static_cast<Attribute>(__builtin_ctz(set));
      const std::string_view value = from.At(attribute);
      if (!from.InSource(value)) Set(attribute, value, from.IsPlain(attribute));
    }
    commentId = id;
    if (!from.InSource(id)) commentId = commentIdText.assign(id);
    commentIdPlain = idPlain;
  }
  void Set(Attribute attribute, std::string_view value, bool plain) {
    if (!values.InSource(value)) {
      std::string& text = texts[static_cast<std::size_t>(attribute)];
      value = text.assign(value);
    }
    if (plain) {
      values.SetPlain(attribute, value);
    } else {
      values.Set(attribute, value);
    }
  }
};

// The normalised form of a variable an object is assigned to: blanks dropped, an index written
// "[]", so that "objects[ i ]" and "objects[5]" are the same variable. Empty when too long.
std::string VariableName(std::string_view text) {
  constexpr std::size_t kMaxLength = 256;
  std::string name;
  int depth = 0;
  for (char ch : text) {
    if (ch == '[') {
      if (depth++ == 0) name += "[]";
    } else if (ch == ']') {
      if (depth > 0) --depth;
    } else if (depth == 0 && !IsWhiteSpace(ch)) {
      if (!IsIdentifierByte(ch)) return {};
      name += ch;
    }
    if (name.size() > kMaxLength) return {};
  }
  return name;
}

// Output text that grows without clearing the room it makes, since each line is written in place
// into room for its longest form.
class TextBlock {
 public:
  // Room for `bytes` more bytes at the end.
  char* Room(std::size_t bytes) {
    if (size_ + bytes > capacity_) {
      capacity_ = std::max(2 * capacity_, size_ + bytes);
      std::unique_ptr<char[]> grown(new char[capacity_]);  // left unset, as it is written over
      if (size_ > 0) std::memcpy(grown.get(), data_.get(), size_);
      data_ = std::move(grown);
    }
    return data_.get() + size_;
  }
  // The text now ends at `end`, inside the room made last.
  void End(const char* end) { size_ = static_cast<std::size_t>(end - data_.get()); }
  void Add(std::string_view text) { End(std::copy(text.begin(), text.end(), Room(text.size()))); }
  std::string_view Text() const { return {data_.get(), size_}; }
  std::size_t Size() const { return size_; }
  void Clear() { size_ = 0; }

 private:
  std::unique_ptr<char[]> data_;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
};

class MapWriter : public PawnHandler {
 public:
  MapWriter(ConversionHost& host, const InputText& input, ConversionReport& report)
      : host_(host),
        text_(input.Bytes()),
        length_(input.Length()),
        report_(report),
        progress_(host, input.Length()) {
    block_.Add(kEditorMapHeader);
    block_.Add("\r\n");
    values_.SetSource(input.Bytes());
  }

  void OnCall(const PawnCall& call) override;
  void OnRow(const PawnRow& row) override;
  void OnOtherCall(std::string_view name, std::string_view firstArgument,
                   std::int64_t line) override;
  void OnProgress(std::int64_t position) override;
  void Finish();

 private:
  void Problem(const PawnCall& call, std::string_view what);
  void Problem(std::int64_t line, std::string_view source, std::string_view what);
  std::string_view Cleaned(std::string_view argument, std::string& buffer) const;
  // Takes the call's arguments by role; false (with the problem reported) when a needed
  // argument is missing or is not a number literal.
  bool ReadArguments(const PawnCall& call);
  // Takes argument k by its place or its name.
  void TakeArgument(const PawnCall& call, std::span<const Parameter> parameters, std::size_t k);
  // Gives `role` the argument `value`, with what kind of literal it is.
  void SetRole(Role role, std::string_view value, bool integer, bool number, bool large);
  // Reads the id and the kept values of a call's comment, and applies the kept values.
  void ReadComment(const std::optional<std::string_view>& comment, bool plain);
  void ApplyComment();
  // Writes the commonest call straight from its arguments; false for any other call.
  bool WritePlainObject(const PawnCall& call);
  // Takes the common removal straight from its arguments and places it; false for any other
  // call.
  bool PlacePlainRemoval(const PawnCall& call);
  void RememberTarget(const PawnCall& call);
  void Place();
  // `plainId`: the comment's id holds nothing that XML escapes.
  void Write(ElementKind kind, AttributeValues& values, std::string_view commentId, bool plainId);
  // Writes a removal whose values are plain short texts of the script by its own format; false
  // for any other.
  bool WritePlainRemoval(const AttributeValues& values, std::string_view id,
                         std::string_view commentId);
  // The id that Take gave for `commentId`, where its bytes may be read in whole moves.
  ReadableText IdText(std::string_view id, std::string_view commentId);
  // Ends the line written up to `end` in the room of block_.
  void EndLine(char* end);
  void FlushHeld();
  void FlushBlock();

  ConversionHost& host_;
  std::string_view text_;
  std::int64_t length_;
  ConversionReport& report_;
  ScanProgress progress_;

  // The element being read: views of the input, of colours_ and of the comment.
  ElementKind kind_ = ElementKind::kObject;
  AttributeValues values_;
  std::string_view commentId_;
  bool commentIdPlain_ = true;  // commentId_ holds nothing that XML escapes
  std::string colours_;
  bool lodLine_ = false;  // the comment marks the call as the removal of a LOD model
  bool hasComment_ = false;
  HeldRemoval held_;  // a removal that may still get its LOD model from the next call
  bool holding_ = false;

  // The arguments by role, and bits by role: given, Pawn integer literals, Pawn number
  // literals, literals that may be too large for a map.
  std::array<std::string_view, static_cast<std::size_t>(Role::kCount)> byRole_;
  std::uint32_t rolesGiven_ = 0;
  std::uint32_t integerRoles_ = 0;
  std::uint32_t numberRoles_ = 0;
  std::uint32_t largeRoles_ = 0;
  static std::uint32_t BitOf(Role role) { return std::uint32_t{1} << static_cast<int>(role); }
  std::string_view Given(Role role) const {
    return (rolesGiven_ & BitOf(role)) != 0 ? byRole_[static_cast<std::size_t>(role)]
                                            : std::string_view();
  }
  std::array<std::string, 32> cleaned_;
  std::string comment_;
  std::string writtenId_;  // the comment's id as the map writes it, where that differs
  SampComment kept_;
  UniqueIds ids_;
  std::unordered_set<std::string> variables_;  // the variables converted objects went to
  ElementLineWriter lines_;
  std::array<char, AttributeValues::kShortBytes> idCopy_{};  // a short id, padded for the writer
  TextBlock block_;                                          // lines not yet handed to the host
};

void MapWriter::Problem(const PawnCall& call, std::string_view what) {
  Problem(call.line, PawnFunctionName(call.function), what);
}

void MapWriter::Problem(std::int64_t line, std::string_view source, std::string_view what) {
  std::string message = "line ";
  message += std::to_string(line);
  message += ": ";
  message += source;
  message += ": ";
  message += what;
  report_.AddProblem(std::move(message));
}

// The argument without blanks and comments around it.
std::string_view MapWriter::Cleaned(std::string_view argument, std::string& buffer) const {
  if (argument.find('/') == std::string_view::npos) return TrimWhiteSpace(argument);
  buffer.clear();
  for (std::size_t i = 0; i < argument.size(); ++i) {
    if (argument.compare(i, 2, "/*") == 0) {
      const std::size_t end = argument.find("*/", i + 2);
      i = end == std::string_view::npos ? argument.size() : end + 1;
      buffer += ' ';
    } else if (argument.compare(i, 2, "//") == 0) {
      i = std::min(argument.find('\n', i), argument.size());
    } else {
      buffer += argument[i];
    }
  }
  return TrimWhiteSpace(buffer);
}

// A quoted argument text for a problem: its first line, at most 40 bytes.
std::string QuotedArgument(std::string_view text) {
  constexpr std::size_t kMax = 40;
  std::string quoted = "\"";
  const std::size_t lineEnd = std::min(text.find_first_of("\r\n"), text.size());
  quoted += text.substr(0, std::min(lineEnd, kMax));
  if (lineEnd > kMax || lineEnd < text.size()) quoted += "...";
  quoted += '"';
  return quoted;
}

// The places of the arguments that a call needs (the model, position, rotation, radius and
// angle): they follow one another.
struct NeededPlaces {
  std::size_t first = 0;
  std::size_t end = 0;
  std::uint64_t bits = 0;   // bit k for place k
  std::uint32_t roles = 0;  // the bits of their roles
};

constexpr bool IsNeeded(Role role) { return role <= Role::kAngle; }

NeededPlaces NeededPlacesOf(std::span<const Parameter> parameters) {
  NeededPlaces places;
  for (std::size_t k = 0; k < parameters.size(); ++k) {
    if (!IsNeeded(parameters[k].role)) continue;
    if (places.bits == 0) places.first = k;
    places.end = k + 1;
    places.bits |= std::uint64_t{1} << k;
    places.roles |= std::uint32_t{1} << static_cast<int>(parameters[k].role);
  }
  return places;
}

const NeededPlaces& NeededPlacesOf(PawnFunction function) {
  static const std::array<NeededPlaces, 7> places = [] {
    std::array<NeededPlaces, 7> all;
    for (std::size_t k = 0; k < all.size(); ++k) {
      all[k] = NeededPlacesOf(ParametersOf(static_cast<PawnFunction>(k)));
    }
    return all;
  }();
  return places[static_cast<std::size_t>(function)];
}

void MapWriter::TakeArgument(const PawnCall& call, std::span<const Parameter> parameters,
                             std::size_t k) {
  std::string_view value = call.words ? call.arguments[k] : Cleaned(call.arguments[k], cleaned_[k]);
  const Parameter* parameter = k < parameters.size() ? &parameters[k] : nullptr;
  // Whether the argument is a literal: as the reader found, when it looked.
  const bool looked = call.words && k < 64;
  bool integer = looked ? ((call.integerArguments >> k) & 1) != 0 : IsPawnIntegerLiteral(value);
  bool number =
      looked ? ((call.numberArguments >> k) & 1) != 0 : integer || IsPawnNumberLiteral(value);
  bool large = !looked || ((call.largeArguments >> k) & 1) != 0;
  // A named argument: ".name = value".
  if (value.size() > 1 && value[0] == '.') {
    std::size_t end = 1;
    while (end < value.size() && IsIdentifierByte(value[end])) ++end;
    const std::string_view name = value.substr(1, end - 1);
    const std::size_t equals = value.find('=', end);
    if (equals == std::string_view::npos) return;
    value = TrimWhiteSpace(value.substr(equals + 1));
    integer = IsPawnIntegerLiteral(value);
    number = integer || IsPawnNumberLiteral(value);
    large = true;
    parameter = nullptr;
    for (const Parameter& candidate : parameters) {
      if (SameName(candidate.name, name) ||
          (!candidate.alias.empty() && SameName(candidate.alias, name))) {
        parameter = &candidate;
      }
    }
  }
  if (parameter == nullptr || value == "_") return;
  if (parameter->role == Role::kExtra) {
    if (!IsUsual(*parameter, value)) report_.notKept.Add(parameter->name);
    return;
  }
  SetRole(parameter->role, value, integer, number, large);
}

void MapWriter::SetRole(Role role, std::string_view value, bool integer, bool number, bool large) {
  const std::uint32_t bit = BitOf(role);
  byRole_[static_cast<std::size_t>(role)] = value;
  rolesGiven_ |= bit;
  integerRoles_ = integer ? integerRoles_ | bit : integerRoles_ & ~bit;
  numberRoles_ = number ? numberRoles_ | bit : numberRoles_ & ~bit;
  largeRoles_ = large ? largeRoles_ | bit : largeRoles_ & ~bit;
}

bool MapWriter::ReadArguments(const PawnCall& call) {
  const std::span<const Parameter> parameters = ParametersOf(call.function);
  rolesGiven_ = integerRoles_ = numberRoles_ = largeRoles_ = 0;
  std::size_t count = call.arguments.size();
  if (count == 1 && TrimWhiteSpace(call.arguments[0]).empty()) count = 0;
  // No function here has as many parameters as there are buffers; more arguments are ignored.
  count = std::min(count, cleaned_.size());
  const NeededPlaces& needed = NeededPlacesOf(call.function);
  const std::size_t modelPlace = call.function == PawnFunction::kRemoveBuildingForPlayer ? 1 : 0;
  std::size_t k = 0;
  // The common call: its needed arguments are number literals (so none of them is named or
  // left out) in their places, the model an integer, none too large for a map. They are taken
  // as they are; the arguments around them go the general way.
  if (call.words && count >= needed.end && (call.numberArguments & needed.bits) == needed.bits &&
      (call.integerArguments >> modelPlace & 1) != 0 && (call.largeArguments & needed.bits) == 0) {
    for (; k < needed.first; ++k) TakeArgument(call, parameters, k);
    for (; k < needed.end; ++k) {
      const Role role = parameters[k].role;
      byRole_[static_cast<std::size_t>(role)] = call.arguments[k];
      // Without a branch: integers and other numbers alternate.
      integerRoles_ |= static_cast<std::uint32_t>(call.integerArguments >> k & 1)
                       << static_cast<int>(role);
    }
    rolesGiven_ |= needed.roles;
    numberRoles_ |= needed.roles;
  }
  for (; k < count; ++k) {
    // A world or an interior given as an integer literal, as streamer calls mostly have them.
    const Role role = k < parameters.size() ? parameters[k].role : Role::kExtra;
    if (call.words && k < 64 && (role == Role::kWorld || role == Role::kInterior) &&
        (call.integerArguments >> k & 1) != 0) {
      SetRole(role, call.arguments[k], true, true, (call.largeArguments >> k & 1) != 0);
      continue;
    }
    TakeArgument(call, parameters, k);
  }

  const std::uint32_t model = BitOf(Role::kModel);
  if ((rolesGiven_ & numberRoles_ & needed.roles) == needed.roles && (integerRoles_ & model) != 0 &&
      (largeRoles_ & needed.roles) == 0) {
    return true;
  }
  // The needed arguments, in the order of the parameters.
  for (const Parameter& parameter : parameters) {
    const Role role = parameter.role;
    if (role > Role::kAngle) continue;
    const std::string_view value = Given(role);
    if (value.empty()) {
      Problem(call, "no " + std::string(parameter.name));
      return false;
    }
    const std::uint32_t bit = BitOf(role);
    const bool model = role == Role::kModel;
    const char* problem = nullptr;
    if (((model ? integerRoles_ : numberRoles_) & bit) == 0) {
      problem = model && (numberRoles_ & bit) ? " is not a whole number" : " is not a number";
    } else if (largeRoles_ & bit) {
      // A literal beyond what the map can hold: 32 bits for the model, the float range else.
      std::string spelled;
      if ((model ? AppendPawnInteger(spelled, value) : AppendPawnFloat(spelled, value)) !=
          NumberProblem::kNone) {
        problem = " is out of range";
      }
    }
    if (problem != nullptr) {
      Problem(call, std::string(parameter.name) + " " + QuotedArgument(value) + problem);
      return false;
    }
  }
  return true;
}

// `plain`: the reader found the comment plain ASCII that XML takes as it is.
void MapWriter::ReadComment(const std::optional<std::string_view>& comment, bool plain) {
  lodLine_ = false;
  commentId_ = {};
  commentIdPlain_ = true;
  hasComment_ = comment.has_value();
  if (!comment) return;
  std::string_view text = *comment;
  // Most comments are plain ASCII: UTF-8, and without a double quote, so that the id is a piece
  // of the comment as it stands, with nothing that XML escapes.
  if (!plain && !IsUtf8(text)) {
    comment_.clear();
    AppendAsUtf8(comment_, text);
    text = comment_;
  }
  kept_.Read(text, kind_);
  // Ids are told apart as the map writes them; the line then needs not look for escapes again.
  commentId_ = kept_.Id();
  commentIdPlain_ = plain || !MayNeedXmlEscapes(commentId_);
  if (!commentIdPlain_) commentId_ = XmlCharactersOnly(commentId_, writtenId_);
  // The id's place in the table is fetched while the arguments are read.
  ids_.Prefetch(commentId_);
}

void MapWriter::ApplyComment() {
  if (!hasComment_) return;
  for (const SampComment::Value& value : kept_.Values()) {
    if (value.key == kLodKey) {
      lodLine_ = value.text == "true";
    } else if (value.attribute) {
      values_.Set(*value.attribute, value.text);
    }
  }
}

void MapWriter::OnCall(const PawnCall& call) {
  if (!call.closed) {
    Problem(call, "no closing \")\"");
    return;
  }
  kind_ = KindOf(call.function);
  ReadComment(call.comment, call.commentPlain);
  if (WritePlainObject(call) || PlacePlainRemoval(call)) return;
  if (!ReadArguments(call)) return;
  values_.Clear();
  auto role = [&](Role r) { return Given(r); };
  values_.SetPlain(Attribute::kModel, role(Role::kModel));
  values_.SetPlain(Attribute::kPosX, role(Role::kPosX));
  values_.SetPlain(Attribute::kPosY, role(Role::kPosY));
  values_.SetPlain(Attribute::kPosZ, role(Role::kPosZ));
  switch (kind_) {
    case ElementKind::kObject: {
      values_.SetPlain(Attribute::kRotX, role(Role::kRotX));
      values_.SetPlain(Attribute::kRotY, role(Role::kRotY));
      values_.SetPlain(Attribute::kRotZ, role(Role::kRotZ));
      const auto place = [&](Role single, Role array, Attribute attribute, std::string_view name) {
        std::optional<std::string_view> value;
        std::string_view given = role(single);
        if (!given.empty()) {
          if (integerRoles_ & BitOf(single)) value = given;
        } else if (!(given = role(array)).empty()) {
          value = OnlyArrayNumber(given);
          name = array == Role::kWorlds ? "worlds" : "interiors";
        }
        if (given.empty()) return;
        if (!value) {
          report_.notKept.Add(name);
        } else if (IsIndex(*value)) {
          values_.SetPlain(attribute, *value);
        }
      };
      // CreateObject gives neither.
      const std::uint32_t places = BitOf(Role::kWorld) | BitOf(Role::kWorlds) |
                                   BitOf(Role::kInterior) | BitOf(Role::kInteriors);
      if ((rolesGiven_ & places) != 0) {
        place(Role::kWorld, Role::kWorlds, Attribute::kDimension, "worldid");
        place(Role::kInterior, Role::kInteriors, Attribute::kInterior, "interiorid");
      }
      break;
    }
    case ElementKind::kRemoveWorldObject:
      values_.SetPlain(Attribute::kRadius, role(Role::kRadius));
      break;
    case ElementKind::kVehicle: {
      values_.SetPlain(Attribute::kRotZ, role(Role::kAngle));
      colours_.clear();
      for (Role colour : {Role::kColour1, Role::kColour2}) {
        const std::string_view value = role(colour);
        if (value.empty()) break;
        if ((integerRoles_ & BitOf(colour)) == 0) {
          report_.notKept.Add(colour == Role::kColour1 ? "color1" : "color2");
          break;
        }
        if (!IsIndex(value)) break;
        if (!colours_.empty()) colours_ += ',';
        colours_ += value;
      }
      if (!colours_.empty()) values_.SetPlain(Attribute::kColor, colours_);
      break;
    }
  }
  ApplyComment();
  RememberTarget(call);
  Place();
}

// CreateObject with its seven arguments, or CreateDynamicObject with up to its interior: every
// argument a number literal that a map can hold, the model, world and interior integers; and a
// comment, if any, that keeps no values and whose id XML takes as it is. What the general way
// does with such a call comes down to copying its arguments into the object line.
bool MapWriter::WritePlainObject(const PawnCall& call) {
  const std::size_t count = call.arguments.size();
  const std::size_t most = call.function == PawnFunction::kCreateObject          ? 7
                           : call.function == PawnFunction::kCreateDynamicObject ? 9
                                                                                 : 0;
  if (!call.words || count < 7 || count > most) return false;
  if (hasComment_ && (!kept_.Values().empty() || !commentIdPlain_)) return false;
  const std::uint64_t all = (std::uint64_t{1} << count) - 1;
  const std::uint64_t integers = all & ~std::uint64_t{0x7E};
  if ((call.numberArguments & all) != all || (call.integerArguments & integers) != integers ||
      (call.largeArguments & all) != 0) {
    return false;
  }
  // The arguments, which follow one another in the script, are written in whole moves: each is
  // shorter than two, and as many bytes can be read after the last one.
  const std::span<const std::string_view> a = call.arguments;
  const char* const end = text_.data() + text_.size();
  std::size_t sizes = 0;
  for (std::size_t k = 0; k < count; ++k) sizes |= a[k].size();
  if (sizes >= 2 * kCopyWidth ||
      end - a[count - 1].data() < static_cast<std::ptrdiff_t>(2 * kCopyWidth)) {
    return false;
  }
  // A world or interior below 0 (every one) leaves the map's default.
  auto place = [&](std::size_t k) { return k < count && IsIndex(a[k]) ? ShortText{a[k]} : kZero; };
  RememberTarget(call);
  FlushHeld();
  const std::string_view id = ids_.Take(commentId_, ElementKind::kObject);
  const ReadableText idText = IdText(id, commentId_);
  const ElementLineWriter::PlainObject object{
      idText,          place(8),        ShortText{a[0]}, place(7),        ShortText{a[1]},
      ShortText{a[2]}, ShortText{a[3]}, ShortText{a[4]}, ShortText{a[5]}, ShortText{a[6]}};
  EndLine(ElementLineWriter::WritePlainObject(
      block_.Room(ElementLineWriter::PlainObjectRoom(object) + 2), object));
  return true;
}

// RemoveBuildingForPlayer with its six arguments, the model, position and radius number
// literals that a map can hold, the model an integer, and a comment that keeps nothing but the
// mark of a LOD removal: what the general way takes from it, without the tables of roles.
bool MapWriter::PlacePlainRemoval(const PawnCall& call) {
  if (call.function != PawnFunction::kRemoveBuildingForPlayer || !call.words ||
      call.arguments.size() != 6) {
    return false;
  }
  constexpr std::uint64_t kNeeded = 0x3E;  // the model, the position and the radius
  if ((call.numberArguments & kNeeded) != kNeeded || (call.integerArguments & 2) == 0 ||
      (call.largeArguments & kNeeded) != 0) {
    return false;
  }
  bool lod = false;
  if (hasComment_) {
    for (const SampComment::Value& value : kept_.Values()) {
      if (value.key != kLodKey) return false;
      lod = value.text == "true";
    }
  }
  const std::span<const std::string_view> a = call.arguments;
  values_.Clear();
  values_.SetPlain(Attribute::kModel, a[1]);
  values_.SetPlain(Attribute::kPosX, a[2]);
  values_.SetPlain(Attribute::kPosY, a[3]);
  values_.SetPlain(Attribute::kPosZ, a[4]);
  values_.SetPlain(Attribute::kRadius, a[5]);
  lodLine_ = lod;
  RememberTarget(call);
  Place();
  return true;
}

// An id from the comment mostly lies in the text, and a made one where it may be read whole;
// any other is copied there.
ReadableText MapWriter::IdText(std::string_view id, std::string_view commentId) {
  if (commentId.empty()) return {id, id.data() + UniqueIds::kMadeIdReadable};
  if (values_.Readable(id, kCopyWidth)) return {id, text_.data() + text_.size()};
  if (id.size() > idCopy_.size()) return {id, nullptr};
  std::memcpy(idCopy_.data(), id.data(), id.size());
  return {std::string_view(idCopy_.data(), id.size()), idCopy_.data() + idCopy_.size()};
}

void MapWriter::RememberTarget(const PawnCall& call) {
  if (call.target.empty()) return;
  std::string variable = VariableName(call.target);
  if (!variable.empty()) variables_.insert(std::move(variable));
}

void MapWriter::OnRow(const PawnRow& row) {
  kind_ = ElementKind::kObject;
  ReadComment(row.comment, row.commentPlain);
  values_.Clear();
  constexpr Attribute kFields[] = {Attribute::kModel, Attribute::kPosX, Attribute::kPosY,
                                   Attribute::kPosZ,  Attribute::kRotX, Attribute::kRotY,
                                   Attribute::kRotZ};
  constexpr std::string_view kFieldNames[] = {"modelid", "x", "y", "z", "rx", "ry", "rz"};
  for (std::size_t k = 0; k < row.fields.size(); ++k) {
    // A literal is a number here, but a long one or one with an exponent may lie beyond what a
    // map holds (32 bits for the model, the float range else), which its map could not be read
    // back with.
    const std::string_view field = row.fields[k];
    if (field.size() > 9 || field.find_first_of("eE") != std::string_view::npos) {
      std::string spelled;
      if ((k == 0 ? AppendPawnInteger(spelled, field) : AppendPawnFloat(spelled, field)) !=
          NumberProblem::kNone) {
        Problem(row.line, "array row",
                std::string(kFieldNames[k]) + " " + QuotedArgument(field) + " is out of range");
        return;
      }
    }
    values_.SetPlain(kFields[k], field);
  }
  ApplyComment();
  Place();
}

void MapWriter::OnOtherCall(std::string_view name, std::string_view firstArgument, std::int64_t) {
  if (variables_.empty()) return;
  if (variables_.contains(VariableName(firstArgument))) report_.notConverted.Add(name);
}

void MapWriter::OnProgress(std::int64_t position) {
  if (block_.Size() >= (std::size_t{1} << 16)) FlushBlock();
  if (length_ >= 2) progress_.Reach(std::min(position, length_ - 1));
}

// Writes the element read, or holds it when it is a removal, or gives it to the held removal as
// its LOD model.
void MapWriter::Place() {
  if (kind_ == ElementKind::kRemoveWorldObject && lodLine_ && holding_ &&
      held_.commentId == commentId_ && !held_.values.Has(Attribute::kLodModel)) {
    held_.Set(Attribute::kLodModel, values_.At(Attribute::kModel),
              values_.IsPlain(Attribute::kModel));
    return;
  }
  FlushHeld();
  if (kind_ == ElementKind::kRemoveWorldObject) {
    held_.CopyFrom(values_, commentId_, commentIdPlain_);
    holding_ = true;
    return;
  }
  Write(kind_, values_, commentId_, commentIdPlain_);
}

void MapWriter::Write(ElementKind kind, AttributeValues& values, std::string_view commentId,
                      bool plainId) {
  const std::string_view id = ids_.Take(commentId, kind);
  if (kind == ElementKind::kRemoveWorldObject && plainId &&
      WritePlainRemoval(values, id, commentId)) {
    return;
  }
  // Neither an id made of the kind's name and a number nor the suffix " (2)" holds anything to
  // escape. A short plain id is copied where the line writer may move it whole.
  if (!plainId) {
    values.Set(Attribute::kId, id);
  } else if (id.size() <= AttributeValues::kShortBytes) {
    std::memcpy(idCopy_.data(), id.data(), id.size());
    values.SetPlainInPaddedBuffer(Attribute::kId, std::string_view(idCopy_.data(), id.size()));
  } else {
    values.SetPlain(Attribute::kId, id);
  }
  EndLine(lines_.Write(block_.Room(ElementLineWriter::Room(kind, values) + 2), kind, values));
}

bool MapWriter::WritePlainRemoval(const AttributeValues& values, std::string_view id,
                                  std::string_view commentId) {
  // MapWriter's own BitOf is of roles.
  const std::uint32_t needed = zerft::BitOf(Attribute::kModel) | zerft::BitOf(Attribute::kPosX) |
                               zerft::BitOf(Attribute::kPosY) | zerft::BitOf(Attribute::kPosZ) |
                               zerft::BitOf(Attribute::kRadius);
  const std::uint32_t lod = zerft::BitOf(Attribute::kLodModel);
  const std::uint32_t set = values.SetBits();
  // Short values are plain texts of the script that leave whole moves to its end.
  static_assert(AttributeValues::kShortBytes == 2 * kCopyWidth);
  if ((set & ~(needed | lod)) != 0 || (set & needed) != needed || !values.AllShort()) return false;
  const ShortText lodModel = (set & lod) != 0 ? ShortText{values.At(Attribute::kLodModel)} : kZero;
  const ElementLineWriter::PlainRemoval removal{IdText(id, commentId),
                                                ShortText{values.At(Attribute::kRadius)},
                                                ShortText{values.At(Attribute::kModel)},
                                                lodModel,
                                                ShortText{values.At(Attribute::kPosX)},
                                                ShortText{values.At(Attribute::kPosY)},
                                                ShortText{values.At(Attribute::kPosZ)}};
  EndLine(ElementLineWriter::WritePlainRemoval(
      block_.Room(ElementLineWriter::PlainRemovalRoom(removal) + 2), removal));
  return true;
}

void MapWriter::EndLine(char* end) {
  *end++ = '\r';
  *end++ = '\n';
  block_.End(end);
  ++report_.converted;
}

void MapWriter::FlushHeld() {
  if (!holding_) return;
  Write(ElementKind::kRemoveWorldObject, held_.values, held_.commentId, held_.commentIdPlain);
  holding_ = false;
}

void MapWriter::FlushBlock() {
  if (block_.Size() == 0) return;
  host_.AddOutputLine(block_.Text().substr(0, block_.Size() - 2));
  block_.Clear();
}

void MapWriter::Finish() {
  FlushHeld();
  for (const auto& [what, counts] : {std::pair{"not converted", &report_.notConverted},
                                     std::pair{"not kept", &report_.notKept}}) {
    if (counts->Empty()) continue;
    block_.Add("    <!-- ");
    block_.Add(what);
    block_.Add(": ");
    block_.Add(counts->Text());
    block_.Add(" -->\r\n");
  }
  block_.Add(kEditorMapFooter);
  block_.Add("\r\n");
  FlushBlock();
  if (length_ >= 2) progress_.Reach(length_ - 1);
}

}  // namespace

ConversionReport SampToEditorMapConverter::Run(ConversionHost& host, const InputText& input) const {
  return RunReporting(host, ticks_, [&](ConversionReport& report) {
    MapWriter writer(host, input, report);
    ReadPawn(input.Bytes(), writer);
    writer.Finish();
  });
}

}  // namespace zerft
