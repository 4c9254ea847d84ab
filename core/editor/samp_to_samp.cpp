#include "samp_to_samp.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <optional>
#include <span>
#include <unordered_map>
#include <utility>
#include <vector>

#include "blanks.h"
#include "editor_map_to_samp.h"
#include "number_text.h"
#include "object_materials.h"
#include "pawn_reader.h"
#include "samp_comment.h"
#include "samp_to_editor_map.h"

namespace zerft {

namespace {

constexpr std::string_view kObjectVariable = "tmpobjid";
constexpr std::string_view kDeclaration = "new tmpobjid;";
constexpr std::string_view kOtherLines = "other lines";

// A host that keeps the lines of a step of the run, and shows its progress as the part from
// `from` to `to` of the run's own.
class StepHost : public ConversionHost {
 public:
  StepHost(ConversionHost& host, int from, int to) : host_(host), from_(from), to_(to) {}

  void LockControls() override {}
  void UnlockControls() override {}
  void ClearOutput() override { text_.clear(); }
  void AddOutputLine(std::string_view text) override {
    text_ += text;
    text_ += "\r\n";
  }
  std::int64_t OutputLineCount() override {
    return static_cast<std::int64_t>(std::count(text_.begin(), text_.end(), '\n'));
  }
  void DeleteOutputLine(std::int64_t) override {}
  void SetProgress(int percent) override {
    const int shown = from_ + (to_ - from_) * std::clamp(percent, 0, 100) / 100;
    if (shown > shown_) {
      shown_ = shown;
      host_.SetProgress(shown);
    }
  }
  void SetCaption(std::string_view) override {}

  std::string& Text() { return text_; }

 private:
  ConversionHost& host_;
  int from_;
  int to_;
  int shown_ = -1;
  std::string text_;
};

// What a converted object brings from its call that the map between does not hold.
struct SourceObject {
  bool world = false;     // its call gives a world of 0 or more
  bool interior = false;  // likewise an interior
  // The distances its call gives, and the texts of those that a line can take as they are.
  bool streamDistanceGiven = false;
  bool drawDistanceGiven = false;
  std::string_view streamDistance;
  std::string_view drawDistance;
  std::vector<MaterialCall> materials;
  std::int64_t line = 0;
  std::optional<std::string_view> comment;  // the text after its "//", as the script has it
};

bool IsObjectFunction(PawnFunction function) {
  return function == PawnFunction::kCreateObject ||
         function == PawnFunction::kCreateDynamicObject ||
         function == PawnFunction::kCreateDynamicObjectEx;
}

// The places of the arguments that give a world, an interior and the distances, by call; none
// where the call has no such parameter.
struct ArgumentPlaces {
  int world = -1;
  int interior = -1;
  int streamDistance = -1;
  int drawDistance = -1;
};

ArgumentPlaces PlacesOf(PawnFunction function) {
  switch (function) {
    case PawnFunction::kCreateObject:
      return {-1, -1, -1, 7};
    case PawnFunction::kCreateDynamicObject:
      return {7, 8, 10, 11};
    case PawnFunction::kCreateDynamicObjectEx:
      return {-1, -1, 7, 8};
    default:
      return {};
  }
}

// A world or interior that places an object: an integer literal of 0 or more.
bool PlacesObject(std::string_view argument) {
  return !argument.empty() && argument[0] != '-' && IsPawnIntegerLiteral(argument);
}

// An argument that gives a value: not left out, not "_".
bool Gives(std::string_view argument) { return !argument.empty() && argument != "_"; }

// An argument that a line takes as it is: words (letters, digits, "_", "@", ".", "+", "-") and
// blanks, as a number literal or a name has them; nothing that could run on past its line.
bool IsPlainArgument(std::string_view argument) {
  return std::all_of(argument.begin(), argument.end(), [](char ch) {
    return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') ||
           ch == '_' || ch == '@' || ch == '.' || ch == '+' || ch == '-' || ch == ' ' || ch == '\t';
  });
}

void SetDistance(std::string_view value, bool& given, std::string_view& text) {
  if (!Gives(value)) return;
  given = true;
  text = IsPlainArgument(value) ? value : std::string_view();
}

// One array of one number that places an object: "{3}".
bool PlacesObjectInArray(std::string_view argument) {
  if (argument.size() < 2 || argument.front() != '{' || argument.back() != '}') return false;
  return PlacesObject(TrimWhiteSpace(argument.substr(1, argument.size() - 2)));
}

SourceObject SourceOf(const PawnCall& call) {
  SourceObject object;
  object.line = call.line;
  object.comment = call.comment;
  const ArgumentPlaces places = PlacesOf(call.function);
  const auto argument = [&](int place) -> std::string_view {
    if (place < 0 || static_cast<std::size_t>(place) >= call.arguments.size()) return {};
    return TrimWhiteSpace(call.arguments[static_cast<std::size_t>(place)]);
  };
  object.world = PlacesObject(argument(places.world));
  object.interior = PlacesObject(argument(places.interior));
  if (call.function == PawnFunction::kCreateDynamicObjectEx) {
    object.world = PlacesObjectInArray(argument(9));
    object.interior = PlacesObjectInArray(argument(10));
  }
  SetDistance(argument(places.streamDistance), object.streamDistanceGiven, object.streamDistance);
  SetDistance(argument(places.drawDistance), object.drawDistanceGiven, object.drawDistance);
  // Named arguments: ".streamdistance = 300.0".
  for (const std::string_view raw : call.arguments) {
    const std::string_view named = TrimWhiteSpace(raw);
    if (named.size() < 2 || named[0] != '.') continue;
    const std::size_t equals = named.find('=');
    if (equals == std::string_view::npos) continue;
    const std::string_view name = TrimWhiteSpace(named.substr(1, equals - 1));
    const std::string_view value = TrimWhiteSpace(named.substr(equals + 1));
    if (!Gives(value)) continue;
    if (name == "streamdistance" && places.streamDistance >= 0) {
      SetDistance(value, object.streamDistanceGiven, object.streamDistance);
    }
    if (name == "drawdistance" && places.drawDistance >= 0) {
      SetDistance(value, object.drawDistanceGiven, object.drawDistance);
    }
    if (name == "worldid" && places.world >= 0) object.world = PlacesObject(value);
    if (name == "interiorid" && places.interior >= 0) object.interior = PlacesObject(value);
  }
  // A world or interior that a comment keeps, as a CreateObject line of this tool's has them.
  if (call.comment && call.comment->find('=') != std::string_view::npos) {
    SampComment comment;
    comment.Read(*call.comment, ElementKind::kObject);
    for (const SampComment::Value& value : comment.Values()) {
      if (value.attribute == Attribute::kDimension) object.world = PlacesObject(value.text);
      if (value.attribute == Attribute::kInterior) object.interior = PlacesObject(value.text);
    }
  }
  return object;
}

// The number of line breaks from `from` up to `to`.
std::int64_t LineBreaks(const char* from, const char* to) {
  return from < to ? std::count(from, to, '\n') : 0;
}

// What a call of another kind than objects brings that the map between does not hold.
struct SourceCall {
  std::optional<std::string_view> comment;  // the text after its "//", as the script has it
  // It shows in every world, or every interior (-1), which a map cannot hold.
  bool everyWorld = false;
  bool everyInterior = false;
};

// The calls that made elements of a kind, in their order.
using SourceCalls = std::vector<SourceCall>;

// Whether the argument of `call` for `attribute`, by its place or by name, is a negative integer
// (every world or interior), or, when the call gives none, whether `everyWhenLeftOut`.
bool ShowsInEvery(const PawnCall& call, Attribute attribute, bool everyWhenLeftOut) {
  const std::span<const Parameter> parameters = CallOf(call.function).parameters;
  const std::size_t place = PlaceOf(call.function, attribute);
  if (place == parameters.size()) return everyWhenLeftOut;
  std::string_view value;
  if (place < call.arguments.size() && !TrimWhiteSpace(call.arguments[place]).starts_with('.')) {
    value = TrimWhiteSpace(call.arguments[place]);
  }
  // Named arguments: ".worldid = -1".
  for (const std::string_view raw : call.arguments) {
    const std::string_view named = TrimWhiteSpace(raw);
    const std::size_t equals = named.find('=');
    if (named.size() < 2 || named[0] != '.' || equals == std::string_view::npos) continue;
    const std::string_view name = TrimWhiteSpace(named.substr(1, equals - 1));
    if (name == parameters[place].name ||
        (!parameters[place].alias.empty() && name == parameters[place].alias)) {
      value = TrimWhiteSpace(named.substr(equals + 1));
    }
  }
  if (!Gives(value)) return everyWhenLeftOut;
  return value[0] == '-' && IsPawnIntegerLiteral(value);
}

SourceCall SourceCallOf(const PawnCall& call) {
  // The streamer's pickups and actors show in every world and interior unless their call says
  // otherwise; CreatePickup's in world 0 and every interior, CreateActor's in world 0.
  const bool streamer = call.function == PawnFunction::kCreateDynamicPickup ||
                        call.function == PawnFunction::kCreateDynamicActor;
  SourceCall source{call.comment, ShowsInEvery(call, Attribute::kDimension, streamer),
                    ShowsInEvery(call, Attribute::kInterior, true)};
  // A world or interior that a comment keeps, as a CreatePickup line of this tool's has them.
  if (call.comment && call.comment->find('=') != std::string_view::npos) {
    SampComment comment;
    comment.Read(*call.comment, CallOf(call.function).kind);
    for (const SampComment::Value& value : comment.Values()) {
      if (value.attribute == Attribute::kDimension) source.everyWorld = false;
      if (value.attribute == Attribute::kInterior) source.everyInterior = false;
    }
  }
  return source;
}

// Reads the script once: hands the calls and rows on to the map writer, telling by the elements
// it counts which calls it takes, and keeps what the map does not hold of the objects, their
// texture calls, the comments of the other calls, and the lines that calls take up.
class ScriptReader : public PawnHandler {
 public:
  ScriptReader(std::string_view text, EditorMapWriter& map, ConversionReport& report)
      : text_(text), map_(map), report_(report) {}

  void OnCall(const PawnCall& call) override {
    const std::int64_t elements = map_.Elements();
    map_.Handler().OnCall(call);
    const bool converted = map_.Elements() > elements;
    if (!call.arguments.empty()) {
      const std::string_view last = call.arguments.back();
      Mark(call.line,
           call.line + LineBreaks(call.arguments.front().data(), last.data() + last.size()));
    } else {
      Mark(call.line, call.line);
    }
    const std::string key = call.target.empty() ? std::string() : ObjectVariableKey(call.target);
    if (IsObjectFunction(call.function) && converted) {
      if (!key.empty()) variables_[key] = objects_.size();
      objects_.push_back(SourceOf(call));
    } else if (converted) {
      calls_[static_cast<std::size_t>(CallOf(call.function).kind)].push_back(SourceCallOf(call));
    }
    if (!key.empty() && !(IsObjectFunction(call.function) && converted)) {
      // The variable no longer holds an object converted.
      variables_[key] = kNone;
    }
  }

  void OnRow(const PawnRow& row) override {
    const std::int64_t elements = map_.Elements();
    map_.Handler().OnRow(row);
    const std::string_view last = row.fields.back();
    Mark(row.line, row.line + LineBreaks(row.fields.front().data(), last.data() + last.size()));
    if (map_.Elements() > elements) {
      SourceObject object;
      object.line = row.line;
      object.comment = row.comment;
      objects_.push_back(std::move(object));
    }
  }

  void OnOtherCall(std::string_view name, std::string_view firstArgument,
                   std::int64_t line) override {
    const std::optional<MaterialFunction> function = MaterialFunctionOf(name);
    if (!function) return;
    MaterialCall call = ReadMaterialCall(*function, text_, firstArgument);
    call.line = line;
    Mark(line, line + LineBreaks(firstArgument.data(), text_.data() + call.end));
    const std::string where = "line " + std::to_string(line) + ": " + std::string(name) + ": ";
    if (!call.closed) {
      report_.AddProblem(where + "no closing \")\"");
      return;
    }
    if (!call.fault.empty()) {
      report_.AddProblem(where + std::string(call.fault));
      return;
    }
    const auto found = variables_.find(ObjectVariableKey(call.arguments[0]));
    if (found == variables_.end() || found->second == kNone) {
      report_.AddProblem(where + QuotedValue(call.arguments[0]) +
                         " is not an object that was converted");
      return;
    }
    objects_[found->second].materials.push_back(std::move(call));
  }

  void OnProgress(std::int64_t position) override { map_.Handler().OnProgress(position); }

  std::vector<SourceObject>& Objects() { return objects_; }
  // The calls that made elements of `kind`, but objects.
  SourceCalls& Calls(ElementKind kind) { return calls_[static_cast<std::size_t>(kind)]; }

  // The lines that hold more than white space and that no call or row read takes up.
  std::int64_t OtherLines() const {
    std::vector<std::pair<std::int64_t, std::int64_t>> taken = taken_;
    std::sort(taken.begin(), taken.end());
    std::int64_t count = 0;
    std::int64_t line = 1;
    std::size_t next = 0;
    bool text = false;
    const auto endLine = [&] {
      while (next < taken.size() && taken[next].second < line) ++next;
      if (text && (next == taken.size() || taken[next].first > line)) ++count;
      text = false;
      ++line;
    };
    for (const char ch : text_) {
      if (ch == '\n') {
        endLine();
      } else if (!IsWhiteSpace(ch)) {
        text = true;
      }
    }
    endLine();
    return count;
  }

 private:
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

  void Mark(std::int64_t first, std::int64_t last) {
    if (!taken_.empty() && taken_.back().second >= first - 1 && taken_.back().first <= first) {
      taken_.back().second = std::max(taken_.back().second, last);
      return;
    }
    taken_.emplace_back(first, last);
  }

  std::string_view text_;
  EditorMapWriter& map_;
  ConversionReport& report_;
  std::vector<SourceObject> objects_;
  std::array<SourceCalls, kElementKindCount> calls_;
  std::unordered_map<std::string, std::size_t> variables_;
  std::vector<std::pair<std::int64_t, std::int64_t>> taken_;  // line ranges, from 1
};

// The lines of a host's text, each without its CR LF.
std::vector<std::string_view> LinesOf(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find("\r\n", start);
    if (end == std::string_view::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

// The XML lines (from 1) of the map's elements whose lines start with `start`, in their order.
std::vector<std::int64_t> ElementLinesOf(std::string_view map, std::string_view tag) {
  std::vector<std::int64_t> lines;
  std::int64_t line = 1;
  std::size_t start = 0;
  while (start < map.size()) {
    if (map.compare(start, tag.size(), tag) == 0) lines.push_back(line);
    const std::size_t end = map.find('\n', start);
    if (end == std::string_view::npos) break;
    start = end + 1;
    ++line;
  }
  return lines;
}

// The XML line of a problem of the SAMP writer about an element of `kind` ("line 12: object
// ..."), or 0.
std::int64_t ProblemLine(std::string_view problem, std::string_view kind) {
  if (problem.substr(0, 5) != "line ") return 0;
  std::size_t k = 5;
  std::int64_t line = 0;
  while (k < problem.size() && problem[k] >= '0' && problem[k] <= '9' && line < (1LL << 50)) {
    line = line * 10 + (problem[k++] - '0');
  }
  if (problem.substr(k, 2) != ": " || problem.substr(k + 2, kind.size()) != kind) return 0;
  const std::size_t after = k + 2 + kind.size();
  return after == problem.size() || problem[after] == ' ' || problem[after] == ':' ? line : 0;
}

// The elements of a kind that the writer left out, by their lines in the map.
std::vector<bool> LeftOut(const std::vector<std::string>& problems, std::string_view map,
                          std::string_view kind, std::size_t count) {
  std::vector<bool> leftOut(count, false);
  const std::vector<std::int64_t> lines = ElementLinesOf(map, "    <" + std::string(kind) + " ");
  for (const std::string& problem : problems) {
    if (const std::int64_t line = ProblemLine(problem, kind)) {
      const auto found = std::lower_bound(lines.begin(), lines.end(), line);
      if (found != lines.end() && *found == line) {
        const auto index = static_cast<std::size_t>(found - lines.begin());
        if (index < count) leftOut[index] = true;
      }
    }
  }
  return leftOut;
}

// Gives a line written from the map the comment of its call in the script: the id that the
// script's comment gives (as its bytes are, with no number added to tell it from another's), and
// the values that the written comment keeps. A line whose call had no comment loses the id made
// for it, which would read back as the call's own.
void RestoreComment(std::string& line, const std::optional<std::string_view>& source,
                    ElementKind kind) {
  const std::size_t start = line.find(" // ");
  SampComment own;
  if (source) own.Read(*source, kind);
  SampComment written;
  std::vector<KeptValue> kept;
  if (start != std::string::npos) {
    written.Read(std::string_view(line).substr(start + 4), kind);
    for (const SampComment::Value& value : written.Values()) {
      // A text beyond ASCII came from the script's comment, and goes back in its bytes (code
      // page 1251 or UTF-8), as the id does: the last one given for the key, which the map took.
      std::string_view text = value.text;
      const bool ascii = std::all_of(text.begin(), text.end(),
                                     [](char ch) { return static_cast<unsigned char>(ch) < 0x80; });
      if (!ascii) {
        const std::span<const SampComment::Value> given = own.Values();
        const auto last =
            std::find_if(given.rbegin(), given.rend(),
                         [&](const SampComment::Value& v) { return v.key == value.key; });
        if (last != given.rend()) text = last->text;
      }
      kept.push_back({value.key, text, value.other});
    }
  }
  std::string comment;
  AppendSampComment(comment, own.Id(), kept);
  if (start != std::string::npos) line.erase(start);
  line += comment;
}

// The calls that made elements of a kind, to give to the lines written for them.
struct CallsToGive {
  SourceCalls calls;
  std::vector<bool> leftOut;  // by element: the writer left it out
  std::size_t next = 0;

  // The call of the next element that the writer wrote; one without a comment after the last.
  SourceCall Next() {
    while (next < calls.size() && leftOut[next]) ++next;
    return next < calls.size() ? calls[next++] : SourceCall();
  }
};

// The function of a call line that the SAMP writer wrote; none for its other lines (and rows).
std::optional<PawnFunction> FunctionOfLine(std::string_view line) {
  const std::size_t open = line.find('(');
  if (open == std::string_view::npos) return std::nullopt;
  for (std::size_t k = 0; k < kPawnFunctionCount; ++k) {
    const auto function = static_cast<PawnFunction>(k);
    if (line.substr(0, open) == PawnFunctionName(function)) return function;
  }
  return std::nullopt;
}

// The kind of element that a line the SAMP writer wrote places, by the call it starts with (a
// row places an object); none for its other lines.
std::optional<ElementKind> KindOfLine(std::string_view line) {
  if (line.starts_with("  {")) return ElementKind::kObject;
  const std::optional<PawnFunction> function = FunctionOfLine(line);
  if (!function) return std::nullopt;
  return CallOf(*function).kind;
}

// Sets the argument at `place` of a call line that the SAMP writer wrote (its arguments between
// ", ", then ");"), where the line has one.
void SetArgument(std::string& line, std::size_t place, std::string_view value) {
  std::size_t start = line.find('(');
  const std::size_t close = line.find(");");
  if (start == std::string::npos || close == std::string::npos) return;
  ++start;
  for (std::size_t k = 0; k < place; ++k) {
    const std::size_t comma = line.find(", ", start);
    if (comma == std::string::npos || comma > close) return;
    start = comma + 2;
  }
  std::size_t end = line.find(", ", start);
  if (end == std::string::npos || end > close) end = close;
  line.replace(start, end - start, value);
}

// Gives a line written for a pickup or an actor the world and interior -1 where its call shows it
// in every one and no option sets them.
void FixPlaces(std::string& line, PawnFunction function, const SourceCall& call,
               const SampToSampOptions& options) {
  if (call.everyWorld && !options.world) {
    SetArgument(line, PlaceOf(function, Attribute::kDimension), "-1");
  }
  if (call.everyInterior && !options.interior) {
    SetArgument(line, PlaceOf(function, Attribute::kInterior), "-1");
  }
}

// Whether a RemoveBuildingForPlayer line that the SAMP writer wrote removes the LOD model of the
// removal before it.
bool IsLodLine(std::string_view line) { return line.ends_with(" lod=true"); }

// The lines that go to the host, in blocks of some tens of kilobytes.
class Output {
 public:
  explicit Output(ConversionHost& host) : host_(host) {}
  void AddLine(std::string_view line) {
    if (held_) text_ += "\r\n";
    text_ += line;
    held_ = true;
    if (text_.size() >= (std::size_t{1} << 16)) Flush();
  }
  void Flush() {
    if (held_) host_.AddOutputLine(text_);
    text_.clear();
    held_ = false;
  }

 private:
  ConversionHost& host_;
  std::string text_;
  bool held_ = false;  // text_ holds lines, the last of them maybe empty
};

// `counts` without the names of `names`.
NameCounts WithoutNames(const NameCounts& counts, std::initializer_list<std::string_view> names) {
  NameCounts kept;
  for (const NameCounts::Entry& entry : counts.Entries()) {
    if (std::find(names.begin(), names.end(), entry.name) == names.end()) {
      kept.Add(entry.name, entry.count);
    }
  }
  return kept;
}

// Rewrites the tail of a CreateDynamicObject line that the SAMP writer wrote (its nine values
// and the comment after ");"): the world and interior of `object`, and the distances.
void FixDynamicLine(std::string& line, const SourceObject& object,
                    const SampToSampOptions& options) {
  constexpr std::string_view kStart = "CreateDynamicObject(";
  const std::size_t close = line.find(");");
  if (line.compare(0, kStart.size(), kStart) != 0 || close == std::string::npos) return;
  std::vector<std::string> arguments;
  for (std::size_t start = kStart.size();;) {
    const std::size_t comma = line.find(", ", start);
    if (comma == std::string::npos || comma > close) {
      arguments.emplace_back(line, start, close - start);
      break;
    }
    arguments.emplace_back(line, start, comma - start);
    start = comma + 2;
  }
  if (arguments.size() < 9) return;
  arguments.resize(9);
  if (!options.world && !object.world) arguments[7] = "-1";
  if (!options.interior && !object.interior) arguments[8] = "-1";
  const std::string_view stream = !options.streamDistance.empty()
                                      ? std::string_view(options.streamDistance)
                                      : object.streamDistance;
  const std::string_view draw =
      !options.drawDistance.empty() ? std::string_view(options.drawDistance) : object.drawDistance;
  std::string fixed(kStart);
  for (std::size_t k = 0; k < arguments.size(); ++k) {
    if (k > 0) fixed += ", ";
    fixed += arguments[k];
  }
  if (!stream.empty() || !draw.empty()) {
    fixed += ", -1, ";
    fixed += stream.empty() ? kDefaultStreamDistance : stream;
    if (!draw.empty()) {
      fixed += ", ";
      fixed += draw;
    }
  }
  fixed.append(line, close);
  line = std::move(fixed);
}

// Gives a CreateObject line the draw distance of its object's call.
void FixObjectLine(std::string& line, const SourceObject& object) {
  if (object.drawDistance.empty() || line.compare(0, 13, "CreateObject(") != 0) return;
  const std::size_t close = line.find(");");
  if (close == std::string::npos) return;
  line.insert(close, ", " + std::string(object.drawDistance));
}

}  // namespace

SampToSampConverter::SampToSampConverter(SampToSampOptions options, TickSource ticks)
    : options_(std::move(options)), ticks_(ticks) {
  options_.streamDistance = SpelledDistance(options_.streamDistance, "stream distance");
  options_.drawDistance = SpelledDistance(options_.drawDistance, "draw distance");
}

ConversionReport SampToSampConverter::Run(ConversionHost& host, const InputText& input) const {
  return RunReporting(host, ticks_, [&](ConversionReport& report) {
    // The script read into an editor map, as samp2mta writes it.
    StepHost mapHost(host, 0, 50);
    std::vector<SourceObject> objects;
    std::array<SourceCalls, kElementKindCount> calls;
    std::int64_t otherLines = 0;
    {
      EditorMapWriter map(mapHost, input, report);
      ScriptReader reader(input.Bytes(), map, report);
      ReadPawn(input.Bytes(), reader);
      map.Finish();
      objects = std::move(reader.Objects());
      for (std::size_t k = 0; k < kElementKindCount; ++k) {
        calls[k] = std::move(reader.Calls(static_cast<ElementKind>(k)));
      }
      otherLines = reader.OtherLines();
    }
    // The calls on converted objects were read here; what the map leaves out is told below.
    report.notConverted = NameCounts();
    NameCounts notKept = std::move(report.notKept);
    report.notKept = NameCounts();

    // The map written in the chosen form.
    const std::string map = std::move(mapHost.Text());
    StepHost sampHost(host, 50, 99);
    EditorToSampOptions sampOptions;
    sampOptions.format = options_.format;
    sampOptions.comments = true;
    sampOptions.world = options_.world;
    sampOptions.interior = options_.interior;
    const ConversionReport written =
        EditorMapToSampConverter(sampOptions, ticks_).Run(sampHost, InputText(map));
    report.converted = written.converted;

    // The elements that the writer left out.
    const std::vector<bool> leftOut = LeftOut(written.problems, map, "object", objects.size());
    std::array<CallsToGive, kElementKindCount> others;
    for (std::size_t k = 1; k < kElementKindCount; ++k) {
      const std::string_view name = ElementName(static_cast<ElementKind>(k));
      others[k].leftOut = LeftOut(written.problems, map, name, calls[k].size());
      others[k].calls = std::move(calls[k]);
    }
    for (const std::string& problem : written.problems) report.AddProblem(problem);
    for (std::int64_t k = static_cast<std::int64_t>(written.problems.size());
         k < written.problemCount; ++k) {
      report.CountProblem();
    }
    for (std::size_t k = 0; k < objects.size(); ++k) {
      if (!leftOut[k]) continue;
      for (const MaterialCall& material : objects[k].materials) {
        report.AddProblem("line " + std::to_string(material.line) + ": " +
                          std::string(MaterialFunctionName(material.function)) +
                          ": its object was left out");
      }
    }

    const bool rows = options_.format == SampFormat::xObjects;
    const bool dynamic = options_.format == SampFormat::CreateDynamicObject;
    bool anyMaterial = false;
    for (std::size_t k = 0; k < objects.size(); ++k) {
      if (leftOut[k]) continue;
      for (const MaterialCall& material : objects[k].materials) {
        anyMaterial = true;
        if (rows) report.notConverted.Add(MaterialFunctionName(material.function));
      }
    }

    Output out(host);
    if (anyMaterial && !rows) out.AddLine(kDeclaration);
    std::size_t next = 0;                            // the object that the next object line writes
    std::optional<std::string_view> removalComment;  // the comment of the last removal's call
    std::string line;
    const std::vector<std::string_view> lines = LinesOf(sampHost.Text());
    for (std::size_t k = 0; k < lines.size(); ++k) {
      line.assign(lines[k]);
      const std::optional<ElementKind> kind = KindOfLine(line);
      if (!kind) {
        out.AddLine(line);
        continue;
      }
      if (*kind != ElementKind::kObject) {
        constexpr auto kRemoval = ElementKind::kRemoveWorldObject;
        if (*kind == kRemoval && IsLodLine(line)) {
          // The removal of a LOD model names the removal before it, by the id that it got.
          if (removalComment) RestoreComment(line, removalComment, kRemoval);
          out.AddLine(line);
          continue;
        }
        const SourceCall call = others[static_cast<std::size_t>(*kind)].Next();
        // A removal without a comment keeps the id made for it where the removal of its LOD
        // model follows, which names it.
        if (*kind == kRemoval) removalComment = call.comment;
        if (call.comment || *kind != kRemoval || k + 1 == lines.size() ||
            KindOfLine(lines[k + 1]) != kRemoval || !IsLodLine(lines[k + 1])) {
          RestoreComment(line, call.comment, *kind);
        }
        if (*kind == ElementKind::kPickup || *kind == ElementKind::kPed) {
          FixPlaces(line, *FunctionOfLine(line), call, options_);
        }
        out.AddLine(line);
        continue;
      }
      while (next < objects.size() && leftOut[next]) ++next;
      if (next == objects.size()) {
        RestoreComment(line, std::nullopt, ElementKind::kObject);
        out.AddLine(line);
        continue;
      }
      const SourceObject& object = objects[next++];
      RestoreComment(line, object.comment, ElementKind::kObject);
      if (dynamic) {
        FixDynamicLine(line, object, options_);
      } else if (!rows) {
        FixObjectLine(line, object);
      }
      if (rows || object.materials.empty()) {
        out.AddLine(line);
        continue;
      }
      out.AddLine(std::string(kObjectVariable) + " = " + line);
      for (const MaterialCall& material : object.materials) {
        line.clear();
        AppendMaterialLine(line, material, dynamic, kObjectVariable);
        out.AddLine(line);
      }
    }

    // What is left out, at the end as the writer ends its text. The distances are told here,
    // from what the lines written carry.
    notKept = WithoutNames(notKept, {"streamdistance", "drawdistance"});
    for (std::size_t k = 0; k < objects.size(); ++k) {
      const SourceObject& object = objects[k];
      if (leftOut[k]) continue;
      if (object.streamDistanceGiven && options_.streamDistance.empty() &&
          !(dynamic && !object.streamDistance.empty())) {
        notKept.Add("streamdistance");
      }
      if (object.drawDistanceGiven && options_.drawDistance.empty() &&
          !(!rows && !object.drawDistance.empty())) {
        notKept.Add("drawdistance");
      }
    }
    if (otherLines > 0) report.notConverted.Add(kOtherLines, otherLines);
    const bool wroteAny = !sampHost.Text().empty() || anyMaterial;
    bool blank = wroteAny;
    // A text with nothing converted gets no lines: the run's front end says what it looks like.
    if (!wroteAny) {
      out.Flush();
      report.notKept = std::move(notKept);
      return;
    }
    for (const auto& [what, counts] : {std::pair{"// not converted: ", &report.notConverted},
                                       std::pair{"// not kept: ", &notKept}}) {
      if (counts->Empty()) continue;
      if (blank) out.AddLine("");
      blank = false;
      out.AddLine(what + counts->Text());
    }
    out.Flush();
    report.notKept = std::move(notKept);
  });
}

}  // namespace zerft
