#include "samp_to_editor_map.h"

#include <algorithm>
#include <array>
#include <cstdint>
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

// The call of each function that makes an element, by PawnFunction, with the places of its
// parameters that its reading looks at.
struct FunctionCall {
  ElementKind kind = ElementKind::kObject;
  std::span<const Parameter> parameters;
  NeededPlaces needed;
  // The places of the other parameters that give attributes, in order.
  std::array<std::uint8_t, 8> others{};
  std::size_t otherCount = 0;
};

constexpr std::size_t FunctionCount() {
  std::size_t count = 0;
  for (const ElementSchema& element : kSchemas) {
    for (const SampCall& call : element.calls) {
      count = std::max(count, static_cast<std::size_t>(call.function) + 1);
    }
  }
  return count;
}

constexpr auto kFunctionCalls = [] {
  std::array<FunctionCall, FunctionCount()> calls{};
  for (std::size_t k = 0; k < calls.size(); ++k) {
    const auto function = static_cast<PawnFunction>(k);
    const CallSchema call = CallOf(function);
    FunctionCall& each = calls[k];
    each.kind = call.kind;
    each.parameters = call.parameters;
    each.needed = NeededPlacesOf(function);
    for (std::size_t place = 0; place < call.parameters.size(); ++place) {
      const ArgumentUse use = call.parameters[place].use;
      if (use == ArgumentUse::kPlayer || use == ArgumentUse::kExtra ||
          (each.needed.bits >> place & 1) != 0) {
        continue;
      }
      each.others.at(each.otherCount++) = static_cast<std::uint8_t>(place);
    }
  }
  return calls;
}();

const FunctionCall& CallFor(PawnFunction function) {
  return kFunctionCalls[static_cast<std::size_t>(function)];
}

// The kind each function makes, apart: the common calls need no more of their table.
constexpr auto kKinds = [] {
  std::array<ElementKind, kFunctionCalls.size()> kinds{};
  for (std::size_t k = 0; k < kinds.size(); ++k) kinds[k] = kFunctionCalls[k].kind;
  return kinds;
}();

// The parameters of a call are told apart by bits of a 32-bit word. Every function up to the
// last that the tables name has a call.
constexpr std::size_t kMostParameters = 32;
static_assert([] {
  for (const FunctionCall& call : kFunctionCalls) {
    if (call.parameters.empty() || call.parameters.size() > kMostParameters) return false;
  }
  return true;
}());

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
  bool commentIdXmlSafe = true;
  // The attributes the tables do not have for a removal, as the comment gave them: copies, and
  // views of them.
  std::vector<std::pair<std::string, std::string>> otherTexts;
  std::vector<OtherAttribute> others;

  void CopyFrom(const AttributeValues& from, std::string_view id, bool idXmlSafe,
                std::span<const OtherAttribute> fromOthers) {
    otherTexts.clear();
    others.clear();
    for (const OtherAttribute& other : fromOthers) otherTexts.emplace_back(other.name, other.value);
    for (const auto& [name, value] : otherTexts) others.push_back({name, value});
    values = from;
    for (std::uint32_t set = from.SetBits(); set != 0; set &= set - 1) {
      const auto attribute = static_cast<Attribute>(__builtin_ctz(set));
      const std::string_view value = from.At(attribute);
      if (!from.InSource(value)) Set(attribute, value, from.IsXmlSafe(attribute));
    }
    commentId = id;
    if (!from.InSource(id)) commentId = commentIdText.assign(id);
    commentIdXmlSafe = idXmlSafe;
  }
  void Set(Attribute attribute, std::string_view value, bool xmlSafe) {
    if (!values.InSource(value)) {
      std::string& text = texts[static_cast<std::size_t>(attribute)];
      value = text.assign(value);
    }
    if (xmlSafe) {
      values.SetXmlSafe(attribute, value);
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

bool IsXmlNameStart(char ch) {
  return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || ch == '_' || ch == ':';
}
bool IsXmlNameByte(char ch) {
  return IsXmlNameStart(ch) || (ch >= '0' && ch <= '9') || ch == '.' || ch == '-';
}

// Reads an ASCII XML name at text[at]; gives its end, or `at` when there is none.
std::size_t NameEnd(std::string_view text, std::size_t at) {
  if (at >= text.size() || !IsXmlNameStart(text[at])) return at;
  while (++at < text.size() && IsXmlNameByte(text[at])) {
  }
  return at;
}

// Appends the character of the XML reference "&...;" at text[at] to `out` and gives the index
// after it; npos when there is none there.
std::size_t ReadReference(std::string_view text, std::size_t at, std::string& out) {
  const std::size_t semicolon = text.find(';', at);
  if (semicolon == std::string_view::npos || semicolon - at > 12) return std::string_view::npos;
  const std::string_view name = text.substr(at + 1, semicolon - at - 1);
  static constexpr std::pair<std::string_view, char> kEntities[] = {
      {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}};
  for (const auto& [entity, ch] : kEntities) {
    if (name == entity) {
      out += ch;
      return semicolon + 1;
    }
  }
  if (name.size() < 2 || name[0] != '#') return std::string_view::npos;
  const bool hex = name[1] == 'x';
  std::uint32_t code = 0;
  const std::string_view digits = name.substr(hex ? 2 : 1);
  if (digits.empty()) return std::string_view::npos;
  for (char ch : digits) {
    int digit = ch >= '0' && ch <= '9' ? ch - '0' : -1;
    if (hex && ch >= 'a' && ch <= 'f') digit = ch - 'a' + 10;
    if (hex && ch >= 'A' && ch <= 'F') digit = ch - 'A' + 10;
    if (digit < 0 || code > 0x10FFFF) return std::string_view::npos;
    code = code * (hex ? 16 : 10) + static_cast<std::uint32_t>(digit);
  }
  if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
    return std::string_view::npos;
  }
  AppendUtf8(out, code);
  return semicolon + 1;
}

// The root of the map a script came from, when the script's first line keeps it
// (kRootLinePrefix): its start tag, written again as this tool writes XML, in `root`.
bool RootOf(std::string_view text, std::string& root) {
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  std::string_view line = text.substr(0, std::min(text.find_first_of("\r\n"), text.size()));
  while (!line.empty() && IsSpaceOrTab(line.back())) line.remove_suffix(1);
  if (line.substr(0, kRootLinePrefix.size()) != kRootLinePrefix || line.back() != '>') {
    return false;
  }
  std::string converted;
  if (!IsUtf8(line)) {
    AppendAsUtf8(converted, line);
    line = converted;
  }
  std::size_t at = kRootLinePrefix.size();
  std::size_t end = NameEnd(line, at);
  if (end == at) return false;
  root.assign(1, '<');
  root.append(line.data() + at, end - at);
  std::vector<std::string_view> names;
  std::string value;
  at = end;
  while (true) {
    const std::size_t blanks = at;
    while (at < line.size() && IsSpaceOrTab(line[at])) ++at;
    if (at + 1 == line.size()) break;  // at the closing ">"
    end = NameEnd(line, at);
    if (at == blanks || end == at || line.substr(end, 2) != "=\"") return false;
    const std::string_view name = line.substr(at, end - at);
    // XML takes a name once.
    if (std::find(names.begin(), names.end(), name) != names.end()) return false;
    names.push_back(name);
    value.clear();
    for (at = end + 2; at < line.size() && line[at] != '"';) {
      if (line[at] == '<') return false;
      if (line[at] == '&') {
        at = ReadReference(line, at, value);
        if (at == std::string_view::npos) return false;
      } else {
        value += line[at++];
      }
    }
    if (at == line.size()) return false;
    ++at;
    root += ' ';
    root += name;
    root += "=\"";
    AppendXmlAttributeText(root, value);
    root += '"';
  }
  root += '>';
  return true;
}

// The attributes of each kind that older maps give in place of rotZ (Carrier::kOlderAngle).
constexpr std::array<std::uint32_t, kElementKindCount> kOlderAngles = [] {
  std::array<std::uint32_t, kElementKindCount> older{};
  for (std::size_t k = 0; k < kElementKindCount; ++k) {
    older[k] = AttributesCarriedBy(static_cast<ElementKind>(k), Carrier::kOlderAngle);
  }
  return older;
}();

class MapWriter : public PawnHandler {
 public:
  MapWriter(ConversionHost& host, const InputText& input, ConversionReport& report)
      : host_(host),
        text_(input.Bytes()),
        length_(input.Length()),
        report_(report),
        progress_(host, input.Length()) {
    std::string root;
    if (RootOf(input.Bytes(), root)) {
      block_.Add(root);
      // The end tag of the root's own name.
      footer_.assign("</").append(root.substr(1, root.find_first_of(" >") - 1)).append(">");
    } else {
      block_.Add(kEditorMapHeader);
    }
    block_.Add("\r\n");
    values_.SetSource(input.Bytes());
  }

  void OnCall(const PawnCall& call) override;
  void OnRow(const PawnRow& row) override;
  void OnOtherCall(std::string_view name, std::string_view firstArgument,
                   std::int64_t line) override;
  void OnProgress(std::int64_t position) override;
  void Finish();
  // The elements read so far, written or held: a LOD line given to the removal before it is none.
  std::int64_t Elements() const { return linesWritten_ + (holding_ ? 1 : 0); }

 private:
  void Problem(const PawnCall& call, std::string_view what);
  void Problem(std::int64_t line, std::string_view source, std::string_view what);
  std::string_view Cleaned(std::string_view argument, std::string& buffer) const;
  // Takes the call's arguments by parameter; false (with the problem reported) when a needed
  // argument is missing or is not a number literal.
  bool ReadArguments(const PawnCall& call, const FunctionCall& function);
  // Takes argument k by its place or its name.
  void TakeArgument(const PawnCall& call, std::span<const Parameter> parameters, std::size_t k);
  // Gives parameter `place` the argument `value`, with what kind of literal it is.
  void SetArgument(std::size_t place, std::string_view value, bool integer, bool number,
                   bool large);
  // Sets the attributes that the arguments read give.
  void SetGivenValues(const FunctionCall& function);
  // Sets a pickup's type as its model gives it, and leaves it the model only for a custom one.
  void SetPickupType();
  // Gives back the call's type to a pickup whose comment makes it a random one, and its model to
  // one that its comment makes a custom one.
  void KeepCustomModel();
  // Reads the id and the kept values of a call's comment, and applies the kept values.
  void ReadComment(const std::optional<std::string_view>& comment, bool xmlSafe);
  void ApplyComment();
  // Writes the commonest call straight from its arguments; false for any other call.
  bool WriteCommonObject(const PawnCall& call);
  // Takes the common removal straight from its arguments and places it; false for any other
  // call.
  bool PlaceCommonRemoval(const PawnCall& call);
  void RememberTarget(const PawnCall& call);
  void Place();
  // `xmlSafeId`: the comment's id holds nothing that XML escapes.
  void Write(ElementKind kind, AttributeValues& values, std::string_view commentId, bool xmlSafeId,
             std::span<const OtherAttribute> others);
  // Writes a removal whose values are XML-safe short texts of the script by its own format; false
  // for any other.
  bool WriteCommonRemoval(const AttributeValues& values, std::string_view id,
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
  bool commentIdXmlSafe_ = true;  // commentId_ holds nothing that XML escapes
  std::string colours_;
  std::string_view pickupModel_;  // the model that a pickup's call gives
  bool lodLine_ = false;          // the comment marks the call as the removal of a LOD model
  bool hasComment_ = false;
  HeldRemoval held_;  // a removal that may still get its LOD model from the next call
  bool holding_ = false;
  std::int64_t linesWritten_ = 0;  // element lines

  // The arguments by the place of their parameter, and bits by that place: given, Pawn integer
  // literals, Pawn number literals, literals that may be too large for a map.
  std::array<std::string_view, kMostParameters> arguments_;
  std::uint32_t given_ = 0;
  std::uint32_t integers_ = 0;
  std::uint32_t numbers_ = 0;
  std::uint32_t large_ = 0;
  std::string_view Given(std::size_t place) const {
    return (given_ >> place & 1) != 0 ? arguments_[place] : std::string_view();
  }
  std::array<std::string, 32> cleaned_;
  std::vector<OtherAttribute> others_;  // of the element read: views of kept_'s values
  std::string comment_;
  std::string footer_{kEditorMapFooter};  // the root's end tag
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

void MapWriter::TakeArgument(const PawnCall& call, std::span<const Parameter> parameters,
                             std::size_t k) {
  std::string_view value = call.words ? call.arguments[k] : Cleaned(call.arguments[k], cleaned_[k]);
  std::size_t place = k;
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
    place = parameters.size();
    for (std::size_t candidate = 0; candidate < parameters.size(); ++candidate) {
      const Parameter& parameter = parameters[candidate];
      if (SameName(parameter.name, name) ||
          (!parameter.alias.empty() && SameName(parameter.alias, name))) {
        place = candidate;
      }
    }
  }
  if (place >= parameters.size() || value == "_") return;
  const Parameter& parameter = parameters[place];
  if (parameter.use == ArgumentUse::kExtra) {
    if (!IsUsual(parameter, value)) report_.notKept.Add(parameter.name);
    return;
  }
  SetArgument(place, value, integer, number, large);
}

void MapWriter::SetArgument(std::size_t place, std::string_view value, bool integer, bool number,
                            bool large) {
  const std::uint32_t bit = std::uint32_t{1} << place;
  arguments_[place] = value;
  given_ |= bit;
  integers_ = integer ? integers_ | bit : integers_ & ~bit;
  numbers_ = number ? numbers_ | bit : numbers_ & ~bit;
  large_ = large ? large_ | bit : large_ & ~bit;
}

bool MapWriter::ReadArguments(const PawnCall& call, const FunctionCall& function) {
  const std::span<const Parameter> parameters = function.parameters;
  given_ = integers_ = numbers_ = large_ = 0;
  std::size_t count = call.arguments.size();
  if (count == 1 && TrimWhiteSpace(call.arguments[0]).empty()) count = 0;
  // No function here has as many parameters as there are buffers; more arguments are ignored.
  count = std::min(count, cleaned_.size());
  const NeededPlaces& needed = function.needed;
  const auto neededBits = static_cast<std::uint32_t>(needed.bits);
  std::size_t k = 0;
  // The common call: its needed arguments are number literals (so none of them is named or
  // left out) in their places, the model an integer, none too large for a map. They are taken
  // as they are; the arguments around them go the general way.
  if (call.words && count >= needed.end && (call.numberArguments & needed.bits) == needed.bits &&
      (call.integerArguments & needed.integers) == needed.integers &&
      (call.largeArguments & needed.bits) == 0) {
    for (; k < needed.first; ++k) TakeArgument(call, parameters, k);
    if (needed.inARow) {
      for (; k < needed.end; ++k) arguments_[k] = call.arguments[k];
    } else {
      // Arguments without a counterpart stand between (a pickup's type).
      for (; k < needed.end; ++k) {
        if ((neededBits >> k & 1) != 0) {
          arguments_[k] = call.arguments[k];
        } else {
          TakeArgument(call, parameters, k);
        }
      }
    }
    given_ |= neededBits;
    numbers_ |= neededBits;
    integers_ |= static_cast<std::uint32_t>(call.integerArguments) & neededBits;
  }
  for (; k < count; ++k) {
    // A value other than a needed one (a world or an interior) given as an integer literal, as
    // streamer calls mostly have them.
    if (call.words && k < 64 && k < parameters.size() && parameters[k].use == ArgumentUse::kValue &&
        (call.integerArguments >> k & 1) != 0) {
      SetArgument(k, call.arguments[k], true, true, (call.largeArguments >> k & 1) != 0);
      continue;
    }
    TakeArgument(call, parameters, k);
  }

  const auto neededIntegers = static_cast<std::uint32_t>(needed.integers);
  if ((given_ & numbers_ & neededBits) == neededBits &&
      (integers_ & neededIntegers) == neededIntegers && (large_ & neededBits) == 0) {
    return true;
  }
  // The needed arguments, in the order of the parameters.
  for (std::size_t place = needed.first; place < needed.end; ++place) {
    if ((neededBits >> place & 1) == 0) continue;
    const Parameter& parameter = parameters[place];
    const std::string_view value = Given(place);
    if (value.empty()) {
      Problem(call, "no " + std::string(parameter.name));
      return false;
    }
    const std::uint32_t bit = std::uint32_t{1} << place;
    const bool integer = (neededIntegers & bit) != 0;
    const char* problem = nullptr;
    if (((integer ? integers_ : numbers_) & bit) == 0) {
      problem = integer && (numbers_ & bit) ? " is not a whole number" : " is not a number";
    } else if (large_ & bit) {
      // A literal beyond what the map can hold: 32 bits for an integer, the float range else.
      std::string spelled;
      if ((integer ? AppendPawnInteger(spelled, value) : AppendPawnFloat(spelled, value)) !=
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

// `xmlSafe`: the reader found the comment printable ASCII that XML takes as it is.
void MapWriter::ReadComment(const std::optional<std::string_view>& comment, bool xmlSafe) {
  lodLine_ = false;
  others_.clear();
  commentId_ = {};
  commentIdXmlSafe_ = true;
  hasComment_ = comment.has_value();
  if (!comment) return;
  std::string_view text = *comment;
  // Most comments are XML-safe ASCII: UTF-8, and without a double quote, so that the id is a piece
  // of the comment as it stands, with nothing that XML escapes.
  if (!xmlSafe && !IsUtf8(text)) {
    comment_.clear();
    AppendAsUtf8(comment_, text);
    text = comment_;
  }
  kept_.Read(text, kind_);
  // Ids are told apart as the map writes them; the line then needs not look for escapes again.
  commentId_ = kept_.Id();
  commentIdXmlSafe_ = xmlSafe || !MayNeedXmlEscapes(commentId_);
  if (!commentIdXmlSafe_) commentId_ = XmlCharactersOnly(commentId_, writtenId_);
  // The id's place in the table is fetched while the arguments are read.
  ids_.Prefetch(commentId_);
}

void MapWriter::ApplyComment() {
  others_.clear();
  if (!hasComment_) return;
  for (const SampComment::Value& value : kept_.Values()) {
    if (value.other) {
      // A name given twice keeps its last value, in the place of its first.
      const auto same = std::find_if(others_.begin(), others_.end(),
                                     [&](const OtherAttribute& o) { return o.name == value.key; });
      if (same != others_.end()) {
        same->value = value.text;
      } else {
        others_.push_back({value.key, value.text});
      }
    } else if (value.key == kLodKey) {
      lodLine_ = value.text == "true";
    } else if (value.attribute) {
      values_.Set(*value.attribute, value.text);
    }
  }
  // An older map's angle came back as the call's angle too: it stands alone again.
  const std::uint32_t olderAngles = kOlderAngles[static_cast<std::size_t>(kind_)];
  if (olderAngles == 0 || !values_.Has(Attribute::kRotZ)) return;
  for (std::uint32_t set = olderAngles; set != 0; set &= set - 1) {
    const auto attribute = static_cast<Attribute>(__builtin_ctz(set));
    if (!values_.Has(attribute)) continue;
    const std::optional<double> angle = MapNumberValue(values_.At(attribute));
    if (angle && MapNumberValue(values_.At(Attribute::kRotZ)) == angle) {
      values_.Unset(Attribute::kRotZ);
    }
  }
}

void MapWriter::OnCall(const PawnCall& call) {
  if (!call.closed) {
    Problem(call, "no closing \")\"");
    return;
  }
  kind_ = kKinds[static_cast<std::size_t>(call.function)];
  ReadComment(call.comment, call.commentXmlSafe);
  if (WriteCommonObject(call) || PlaceCommonRemoval(call)) return;
  const FunctionCall& function = CallFor(call.function);
  if (!ReadArguments(call, function)) return;
  SetGivenValues(function);
  if (kind_ == ElementKind::kPickup) SetPickupType();
  ApplyComment();
  if (kind_ == ElementKind::kPickup) KeepCustomModel();
  RememberTarget(call);
  Place();
}

void MapWriter::SetPickupType() {
  pickupModel_ = values_.At(Attribute::kModel);
  const std::string_view type = PickupTypeOfModel(MapIntegerValue(pickupModel_).value_or(-1));
  values_.SetXmlSafe(Attribute::kType, type);
  if (type != kCustomPickup) values_.Unset(Attribute::kModel);
}

void MapWriter::KeepCustomModel() {
  // A type that MTA picks at random has no SAMP pickup to come back as: the call's own stands.
  if (values_.At(Attribute::kType) == kRandomPickup) {
    report_.notKept.Add(AttributeName(Attribute::kType));
    values_.SetXmlSafe(Attribute::kType,
                       PickupTypeOfModel(MapIntegerValue(pickupModel_).value_or(-1)));
  }
  // A comment's type=custom without a model of its own makes the call's model the pickup's.
  if (values_.At(Attribute::kType) == kCustomPickup && !values_.Has(Attribute::kModel)) {
    values_.SetXmlSafe(Attribute::kModel, pickupModel_);
  }
}

void MapWriter::SetGivenValues(const FunctionCall& function) {
  values_.Clear();
  colours_.clear();
  bool coloursEnded = false;
  const std::span<const Parameter> parameters = function.parameters;
  // The needed values are number literals by now.
  for (std::size_t place = function.needed.first; place < function.needed.end; ++place) {
    if ((function.needed.bits >> place & 1) != 0) {
      values_.SetXmlSafe(parameters[place].attribute, arguments_[place]);
    }
  }
  for (std::size_t k = 0; k < function.otherCount; ++k) {
    const std::size_t place = function.others[k];
    const Parameter& parameter = parameters[place];
    const std::string_view given = Given(place);
    const bool integer = (integers_ >> place & 1) != 0;
    switch (parameter.use) {
      case ArgumentUse::kValue:
        // A world or an interior: kept when it is an integer literal, and set when it is 0 or
        // more (below 0: every one, which leaves the map's default).
        if (!given.empty()) {
          if (!integer) {
            report_.notKept.Add(parameter.name);
          } else if (IsIndex(given)) {
            values_.SetXmlSafe(parameter.attribute, given);
          }
        }
        break;
      case ArgumentUse::kArrayOfOne:
        if (!given.empty()) {
          const std::optional<std::string_view> value = OnlyArrayNumber(given);
          if (!value) {
            report_.notKept.Add(parameter.name);
          } else if (IsIndex(*value)) {
            values_.SetXmlSafe(parameter.attribute, *value);
          }
        }
        break;
      case ArgumentUse::kColour:
        // The colours up to the first left out, not an integer literal or below 0 make the list.
        if (coloursEnded) break;
        if (!given.empty() && !integer) report_.notKept.Add(parameter.name);
        if (given.empty() || !integer || !IsIndex(given)) {
          coloursEnded = true;
          break;
        }
        if (!colours_.empty()) colours_ += ',';
        colours_ += given;
        break;
      case ArgumentUse::kPlayer:
      case ArgumentUse::kExtra:
        break;
    }
  }
  if (!colours_.empty()) values_.SetXmlSafe(Attribute::kColor, colours_);
}

// The most arguments of a call whose values the common object line holds all: those of
// CreateObject and CreateDynamicObject that give values (up to its interiorid).
constexpr std::size_t kCommonObjectArguments = LeadingValues(PawnFunction::kCreateObject);
constexpr std::size_t kCommonDynamicObjectArguments =
    LeadingValues(PawnFunction::kCreateDynamicObject);
// The place of the argument that gives kAttribute in either call.
template <Attribute kAttribute>
constexpr std::size_t kObjectPlace = PlaceOf(PawnFunction::kCreateDynamicObject, kAttribute);
static_assert(PlaceOf(PawnFunction::kCreateObject, Attribute::kRotZ) ==
                  kObjectPlace<Attribute::kRotZ> &&
              kCommonObjectArguments == kObjectPlace<Attribute::kRotZ> + 1 &&
              NeededPlacesOf(PawnFunction::kCreateObject).end == kCommonObjectArguments &&
              NeededPlacesOf(PawnFunction::kCreateDynamicObject).end == kCommonObjectArguments);

// The places of the arguments that must be integer literals in either call: the model, the world
// and the interior.
constexpr std::uint64_t kCommonObjectIntegers = IntegerPlaces(PawnFunction::kCreateDynamicObject);
static_assert(IntegerPlaces(PawnFunction::kCreateObject) ==
              (kCommonObjectIntegers & ((std::uint64_t{1} << kCommonObjectArguments) - 1)));

// CreateObject with its seven arguments, or CreateDynamicObject with up to its interior: every
// argument a number literal that a map can hold, the model, world and interior integers; and a
// comment, if any, that keeps no values and whose id XML takes as it is. What the general way
// does with such a call comes down to copying its arguments into the object line.
bool MapWriter::WriteCommonObject(const PawnCall& call) {
  const std::size_t count = call.arguments.size();
  const std::size_t most = call.function == PawnFunction::kCreateObject ? kCommonObjectArguments
                           : call.function == PawnFunction::kCreateDynamicObject
                               ? kCommonDynamicObjectArguments
                               : 0;
  if (!call.words || count < kCommonObjectArguments || count > most) return false;
  if (hasComment_ && (!kept_.Values().empty() || !commentIdXmlSafe_)) return false;
  const std::uint64_t all = (std::uint64_t{1} << count) - 1;
  const std::uint64_t integers = all & kCommonObjectIntegers;
  if ((call.numberArguments & all) != all || (call.integerArguments & integers) != integers ||
      (call.largeArguments & all) != 0) {
    return false;
  }
  // The arguments, which follow one another in the script, are written in whole moves: each is
  // shorter than two, and as many bytes can be read after the last one.
  const std::span<const std::string_view> a = call.arguments;
  const char* const end = text_.data() + text_.size();
  // The first kCommonObjectArguments are always there.
  std::size_t sizes = 0;
  for (std::size_t k = 0; k < kCommonObjectArguments; ++k) sizes |= a[k].size();
  for (std::size_t k = kCommonObjectArguments; k < count; ++k) sizes |= a[k].size();
  if (sizes >= 2 * kCopyWidth ||
      end - a[count - 1].data() < static_cast<std::ptrdiff_t>(2 * kCopyWidth)) {
    return false;
  }
  // A world or interior below 0 (every one) leaves the map's default.
  auto place = [&](std::size_t k) { return k < count && IsIndex(a[k]) ? ShortText{a[k]} : kZero; };
  RememberTarget(call);
  FlushHeld();
  const std::string_view id = ids_.Take(commentId_, ElementKind::kObject);
  const ElementLineWriter::CommonObject object{IdText(id, commentId_),
                                               place(kObjectPlace<Attribute::kInterior>),
                                               ShortText{a[kObjectPlace<Attribute::kModel>]},
                                               place(kObjectPlace<Attribute::kDimension>),
                                               ShortText{a[kObjectPlace<Attribute::kPosX>]},
                                               ShortText{a[kObjectPlace<Attribute::kPosY>]},
                                               ShortText{a[kObjectPlace<Attribute::kPosZ>]},
                                               ShortText{a[kObjectPlace<Attribute::kRotX>]},
                                               ShortText{a[kObjectPlace<Attribute::kRotY>]},
                                               ShortText{a[kObjectPlace<Attribute::kRotZ>]}};
  EndLine(ElementLineWriter::WriteCommonObject(
      block_.Room(ElementLineWriter::CommonObjectRoom(object) + 2), object));
  return true;
}

// RemoveBuildingForPlayer with its six arguments, the model, position and radius number
// literals that a map can hold, the model an integer, and a comment that keeps nothing but the
// mark of a LOD removal: what the general way takes from it, without the tables of arguments.
bool MapWriter::PlaceCommonRemoval(const PawnCall& call) {
  constexpr PawnFunction kFunction = PawnFunction::kRemoveBuildingForPlayer;
  constexpr std::span<const Parameter> kParameters = CallOf(kFunction).parameters;
  constexpr NeededPlaces kNeeded = NeededPlacesOf(kFunction);
  if (call.function != kFunction || !call.words || call.arguments.size() != kParameters.size()) {
    return false;
  }
  if ((call.numberArguments & kNeeded.bits) != kNeeded.bits ||
      (call.integerArguments & kNeeded.integers) != kNeeded.integers ||
      (call.largeArguments & kNeeded.bits) != 0) {
    return false;
  }
  bool lod = false;
  if (hasComment_) {
    for (const SampComment::Value& value : kept_.Values()) {
      if (value.key != kLodKey) return false;
      lod = value.text == "true";
    }
  }
  values_.Clear();
  for (std::size_t k = kNeeded.first; k < kNeeded.end; ++k) {
    values_.SetXmlSafe(kParameters[k].attribute, call.arguments[k]);
  }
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
  ReadComment(row.comment, row.commentXmlSafe);
  values_.Clear();
  // A row holds the first arguments of CreateObject.
  constexpr std::span<const Parameter> kFields = CallOf(PawnFunction::kCreateObject).parameters;
  static_assert(NeededPlacesOf(PawnFunction::kCreateObject).end ==
                std::tuple_size_v<decltype(row.fields)>);
  for (std::size_t k = 0; k < row.fields.size(); ++k) {
    // A literal is a number here, but a long one or one with an exponent may lie beyond what a
    // map holds (32 bits for the model, the float range else), which its map could not be read
    // back with.
    const std::string_view field = row.fields[k];
    if (field.size() > 9 || field.find_first_of("eE") != std::string_view::npos) {
      std::string spelled;
      const bool integer = ValueKindOf(kFields[k].attribute) == ValueKind::kInteger;
      if ((integer ? AppendPawnInteger(spelled, field) : AppendPawnFloat(spelled, field)) !=
          NumberProblem::kNone) {
        Problem(row.line, "array row",
                std::string(kFields[k].name) + " " + QuotedArgument(field) + " is out of range");
        return;
      }
    }
    values_.SetXmlSafe(kFields[k].attribute, field);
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
              values_.IsXmlSafe(Attribute::kModel));
    return;
  }
  FlushHeld();
  if (kind_ == ElementKind::kRemoveWorldObject) {
    held_.CopyFrom(values_, commentId_, commentIdXmlSafe_, others_);
    holding_ = true;
    return;
  }
  Write(kind_, values_, commentId_, commentIdXmlSafe_, others_);
}

void MapWriter::Write(ElementKind kind, AttributeValues& values, std::string_view commentId,
                      bool xmlSafeId, std::span<const OtherAttribute> others) {
  const std::string_view id = ids_.Take(commentId, kind);
  if (kind == ElementKind::kRemoveWorldObject && xmlSafeId && others.empty() &&
      WriteCommonRemoval(values, id, commentId)) {
    return;
  }
  // Neither an id made of the kind's name and a number nor the suffix " (2)" holds anything to
  // escape. A short XML-safe id is copied where the line writer may move it whole.
  if (!xmlSafeId) {
    values.Set(Attribute::kId, id);
  } else if (id.size() <= AttributeValues::kShortBytes) {
    std::memcpy(idCopy_.data(), id.data(), id.size());
    values.SetXmlSafeInPaddedBuffer(Attribute::kId, std::string_view(idCopy_.data(), id.size()));
  } else {
    values.SetXmlSafe(Attribute::kId, id);
  }
  EndLine(lines_.Write(block_.Room(ElementLineWriter::Room(kind, values, others) + 2), kind, values,
                       others));
}

bool MapWriter::WriteCommonRemoval(const AttributeValues& values, std::string_view id,
                                   std::string_view commentId) {
  // What the call gives, and the LOD model of the call after it.
  constexpr std::uint32_t kNeeded =
      AttributesGivenBy(PawnFunction::kRemoveBuildingForPlayer,
                        CallOf(PawnFunction::kRemoveBuildingForPlayer).parameters.size());
  constexpr std::uint32_t kLod =
      AttributesCarriedBy(ElementKind::kRemoveWorldObject, Carrier::kLodCall);
  const std::uint32_t set = values.SetBits();
  // Short values are XML-safe texts of the script that leave whole moves to its end.
  static_assert(AttributeValues::kShortBytes == 2 * kCopyWidth);
  if ((set & ~(kNeeded | kLod)) != 0 || (set & kNeeded) != kNeeded || !values.AllShort()) {
    return false;
  }
  const ShortText lodModel = (set & kLod) != 0 ? ShortText{values.At(Attribute::kLodModel)} : kZero;
  const ElementLineWriter::CommonRemoval removal{IdText(id, commentId),
                                                 ShortText{values.At(Attribute::kRadius)},
                                                 ShortText{values.At(Attribute::kModel)},
                                                 lodModel,
                                                 ShortText{values.At(Attribute::kPosX)},
                                                 ShortText{values.At(Attribute::kPosY)},
                                                 ShortText{values.At(Attribute::kPosZ)}};
  EndLine(ElementLineWriter::WriteCommonRemoval(
      block_.Room(ElementLineWriter::CommonRemovalRoom(removal) + 2), removal));
  return true;
}

void MapWriter::EndLine(char* end) {
  *end++ = '\r';
  *end++ = '\n';
  block_.End(end);
  ++linesWritten_;
  ++report_.converted;
}

void MapWriter::FlushHeld() {
  if (!holding_) return;
  Write(ElementKind::kRemoveWorldObject, held_.values, held_.commentId, held_.commentIdXmlSafe,
        held_.others);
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
  block_.Add(footer_);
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

struct EditorMapWriter::Writer {
  MapWriter map;
};

EditorMapWriter::EditorMapWriter(ConversionHost& host, const InputText& input,
                                 ConversionReport& report)
    : writer_(new Writer{MapWriter(host, input, report)}) {}

EditorMapWriter::~EditorMapWriter() = default;

PawnHandler& EditorMapWriter::Handler() { return writer_->map; }

void EditorMapWriter::Finish() { writer_->map.Finish(); }

std::int64_t EditorMapWriter::Elements() const { return writer_->map.Elements(); }

}  // namespace zerft
