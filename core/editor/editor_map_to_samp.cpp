#include "editor_map_to_samp.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <span>
#include <utility>
#include <vector>

#include "blanks.h"
#include "editor_map.h"
#include "editor_map_reader.h"
#include "number_text.h"
#include "samp_comment.h"

namespace zerft {

namespace {

constexpr std::string_view kXObjectsHeader = "new Objects[][object_info] = {";
constexpr std::string_view kRemovedBuildingsComment =
    "// Removed buildings: these calls belong in OnPlayerConnect(playerid)";
constexpr std::string_view kVehiclesComment = "// Vehicles";
constexpr std::string_view kNotConvertedPrefix = "// not converted: ";
// A text with lines that go to the host as one call.
class LineBlock {
 public:
  void Add(std::string_view line) {
    text_ += line;
    text_ += "\r\n";
  }
  bool Empty() const { return text_.empty(); }
  // Hands the lines to the host and empties the block.
  void Flush(ConversionHost& host) {
    if (text_.empty()) return;
    host.AddOutputLine(std::string_view(text_).substr(0, text_.size() - 2));
    text_.clear();
  }

 private:
  std::string text_;
};

// The attributes of each kind that an argument of its calls carries, in every call or some.
constexpr std::array<std::uint32_t, kElementKindCount> kCarriedByCalls = [] {
  std::array<std::uint32_t, kElementKindCount> carried{};
  for (std::size_t k = 0; k < kElementKindCount; ++k) {
    const auto kind = static_cast<ElementKind>(k);
    carried[k] = AttributesCarriedBy(kind, Carrier::kCall) |
                 AttributesCarriedBy(kind, Carrier::kOptionalArgument);
  }
  return carried;
}();

// The attributes of each kind's fields.
constexpr std::array<std::uint32_t, kElementKindCount> kFieldSets = [] {
  std::array<std::uint32_t, kElementKindCount> sets{};
  for (std::size_t k = 0; k < kElementKindCount; ++k) {
    for (const Field& field : kSchemas[k].fields) sets[k] |= AttributeBit(field.attribute);
  }
  return sets;
}();

constexpr std::string_view kPickupsComment = "// Pickups";
constexpr std::string_view kActorsComment = "// Actors";
constexpr std::string_view kClassesComment =
    "// Player classes: these calls belong in OnGameModeInit()";
// The name a random pickup is counted by among the kinds not converted.
constexpr std::string_view kRandomPickupName = "random pickup";

class SampWriter : public EditorMapHandler {
 public:
  SampWriter(ConversionHost& host, const InputText& input, const EditorToSampOptions& options,
             std::string_view streamDistance, std::string_view drawDistance,
             ConversionReport& report)
      : host_(host),
        length_(input.Length()),
        options_(options),
        streamDistance_(streamDistance),
        drawDistance_(drawDistance),
        report_(report),
        progress_(host, input.Length()) {}

  void OnRoot(std::string_view name, const char* const* attributes) override;
  void OnElement(std::string_view name, const char* const* attributes, std::int64_t line) override;
  void OnProgress(std::int64_t consumed) override;
  void Finish();

 private:
  // Whether the element has no SAMP counterpart though its kind has one: a race's spawn point
  // (a vehicle, no skin), a random pickup. Counts it among the kinds not converted.
  bool LeftForItsKind(std::string_view name);
  // Spells the element's numbers in the order of its fields: those a call writes, and the others
  // to check them; false, with the problem reported, when a required one is missing or no
  // fitting number.
  bool SpellNumbers();
  // Appends the field's value spelled as a Pawn Float or integer, or its fallback when it is not
  // set; a required attribute that is not set, or a value there that is no fitting number, is a
  // problem: false. An optional value that is no fitting number is its fallback, with a warning.
  bool Spell(const Field& field, std::string& out);
  // Appends a pickup's model as its type gives it, or its model attribute for a custom one; false
  // (with the problem reported) for a custom one without a fitting model.
  bool SpellPickupModel(std::string& out);
  // Appends the first `count` arguments of kFunction, ", " between them: the spellings of the
  // attributes they give (the `model` attribute's in the model's place), "playerid" for the
  // player a building is removed for, the first usual spelling of one without a counterpart.
  template <PawnFunction kFunction>
  void AppendArguments(std::string& out, std::size_t count, Attribute model = Attribute::kModel);
  void WriteObject();
  void WriteRemoveWorldObject();
  void WriteVehicle();
  void WritePickup();
  void WritePed();
  void WriteSpawnpoint();
  // Ends the line of a call of kFunction: its comment keeps what the call does not carry.
  template <PawnFunction kFunction>
  void EndCall(std::string& line);
  // Keeps in the comment the values that the line's call, whose arguments carry the attributes
  // `carried`, does not carry, in the order the comment keeps them; then the other attributes.
  void KeepValues(std::uint32_t carried);
  // Keeps the attribute's text in the comment when it is set and differs from `usual`, by value
  // for numbers (already checked) or by text.
  void KeepNumber(Attribute attribute, std::string_view usual);
  void KeepText(Attribute attribute, std::string_view usual);
  void Keep(std::string_view key, std::string_view value) { kept_.push_back({key, value}); }
  // The message of a problem or a warning about the element: "line 3: vehicle \"car\": " and
  // `what`.
  std::string AboutElement(std::string_view what) const;
  void Problem(std::string_view what);
  void Warning(std::string_view what);
  void EndLine(std::string& line);

  ConversionHost& host_;
  std::int64_t length_;
  const EditorToSampOptions& options_;
  std::string_view streamDistance_;
  std::string_view drawDistance_;
  ConversionReport& report_;
  ScanProgress progress_;

  // The element being converted.
  ElementKind kind_ = ElementKind::kObject;
  std::int64_t line_ = 0;
  AttributeValues values_;
  std::vector<OtherAttribute> others_;  // the attributes its kind's fields do not have
  // The numbers as a call writes them (or as the comment keeps them for a call that would), by
  // attribute: set for the element's number fields after SpellNumbers.
  std::array<std::string, kAttributeCount> spelled_;
  bool keepColour_ = false;            // the vehicle's colour is no pair of palette indices
  std::uint32_t keepPickupModel_ = 0;  // the pickup's type and model that its model does not give
  std::vector<KeptValue> kept_;
  std::string text_;  // the element's line

  LineBlock objects_;  // handed to the host after each chunk of input
  // xObjects: the last row with its "," at heldComma_, written once it is known whether it is
  // the last.
  std::string heldRow_;
  std::size_t heldComma_ = 0;
  bool wroteHeader_ = false;
  LineBlock removals_;
  LineBlock vehicles_;
  LineBlock pickups_;
  LineBlock actors_;
  LineBlock classes_;
  bool wroteAny_ = false;
  std::string rootLine_;  // the map's root, when a line keeps it, until the first call is written
};

void SampWriter::OnRoot(std::string_view name, const char* const* attributes) {
  // The root this tool writes, and a bare <map>, need no line; any other comes back from one
  // before the calls, written with the first of them: a run that converts nothing writes nothing.
  const bool bare = attributes[0] == nullptr;
  const bool usual =
      name == "map" &&
      (bare || (std::string_view(attributes[0]) == "edf:definitions" &&
                std::string_view(attributes[1]) == "editor_main" && attributes[2] == nullptr));
  if (usual || !options_.comments) return;
  std::string line(kRootLinePrefix);
  line += name;
  for (const char* const* pair = attributes; *pair != nullptr; pair += 2) {
    line += ' ';
    line += pair[0];
    line += "=\"";
    AppendXmlAttributeText(line, pair[1]);
    line += '"';
  }
  line += '>';
  rootLine_ = std::move(line);
}

void SampWriter::OnElement(std::string_view name, const char* const* attributes,
                           std::int64_t line) {
  const std::optional<ElementKind> kind = ElementKindOf(name);
  if (!kind) {
    report_.notConverted.Add(name);
    return;
  }
  kind_ = *kind;
  line_ = line;
  values_.Clear();
  others_.clear();
  kept_.clear();
  const std::uint32_t fields = kFieldSets[static_cast<std::size_t>(kind_)];
  for (const char* const* pair = attributes; *pair != nullptr; pair += 2) {
    const std::optional<Attribute> attribute = AttributeOf(pair[0]);
    if (attribute && (fields & AttributeBit(*attribute)) != 0) {
      values_.Set(*attribute, pair[1]);
    } else {
      others_.push_back({pair[0], pair[1]});
    }
  }
  if (LeftForItsKind(name)) return;
  keepColour_ = false;
  keepPickupModel_ = 0;
  if (!SpellNumbers()) return;
  // The options replace the interior and dimension that calls carry.
  const std::uint32_t carried = kCarriedByCalls[static_cast<std::size_t>(kind_)];
  if (options_.interior && (carried & AttributeBit(Attribute::kInterior)) != 0) {
    spelled_[static_cast<std::size_t>(Attribute::kInterior)] = std::to_string(*options_.interior);
  }
  if (options_.world && (carried & AttributeBit(Attribute::kDimension)) != 0) {
    spelled_[static_cast<std::size_t>(Attribute::kDimension)] = std::to_string(*options_.world);
  }
  if (!rootLine_.empty()) {
    objects_.Add(rootLine_);
    rootLine_.clear();
    wroteAny_ = true;
  }
  switch (kind_) {
    case ElementKind::kObject:
      WriteObject();
      break;
    case ElementKind::kRemoveWorldObject:
      WriteRemoveWorldObject();
      break;
    case ElementKind::kVehicle:
      WriteVehicle();
      break;
    case ElementKind::kPickup:
      WritePickup();
      break;
    case ElementKind::kPed:
      WritePed();
      break;
    case ElementKind::kSpawnpoint:
      WriteSpawnpoint();
      break;
  }
}

bool SampWriter::LeftForItsKind(std::string_view name) {
  if (kind_ == ElementKind::kSpawnpoint && !values_.Has(Attribute::kSkin) &&
      std::any_of(others_.begin(), others_.end(),
                  [](const OtherAttribute& other) { return other.name == "vehicle"; })) {
    report_.notConverted.Add(name);
    return true;
  }
  if (kind_ == ElementKind::kPickup && values_.Get(Attribute::kType) == kRandomPickup) {
    report_.notConverted.Add(kRandomPickupName);
    return true;
  }
  return false;
}

void SampWriter::OnProgress(std::int64_t consumed) {
  objects_.Flush(host_);
  if (length_ >= 2) progress_.Reach(std::min(consumed, length_ - 1));
}

std::string SampWriter::AboutElement(std::string_view what) const {
  std::string message = "line ";
  message += std::to_string(line_);
  message += ": ";
  message += ElementName(kind_);
  const std::string_view id = values_.Get(Attribute::kId).value_or("");
  if (!id.empty()) {
    message += ' ';
    message += QuotedValue(id);
  }
  message += ": ";
  message += what;
  return message;
}

void SampWriter::Problem(std::string_view what) { report_.AddProblem(AboutElement(what)); }

void SampWriter::Warning(std::string_view what) { report_.AddWarning(AboutElement(what)); }

// Appends the fallback of a field that has one as a Pawn number: digits with an optional
// fraction, which a Pawn Float has.
void AppendFallback(const Field& field, std::string& out) {
  out += field.fallback;
  if (ValueKindOf(field.attribute) != ValueKind::kInteger &&
      std::strchr(field.fallback, '.') == nullptr) {
    out += ".0";
  }
}

bool SampWriter::Spell(const Field& field, std::string& out) {
  const std::optional<std::string_view> value = values_.Get(field.attribute);
  const bool integer = ValueKindOf(field.attribute) == ValueKind::kInteger;
  if (!value) {
    if (field.fallback == kRequired) {
      Problem("no " + std::string(AttributeName(field.attribute)));
      return false;
    }
    AppendFallback(field, out);
    return true;
  }
  const char* problem = nullptr;
  switch (integer ? AppendPawnInteger(out, *value) : AppendPawnFloat(out, *value)) {
    case NumberProblem::kNone:
      return true;
    case NumberProblem::kNotANumber:
      problem = " is not a number";
      break;
    case NumberProblem::kNotWhole:
      problem = " is not a whole number";
      break;
    case NumberProblem::kOutOfRange:
      problem = " is out of range";
      break;
  }
  std::string what =
      std::string(AttributeName(field.attribute)) + " " + QuotedValue(*value) + problem;
  if (field.fallback == kRequired) {
    Problem(what);
    return false;
  }
  // As MTA reads an optional value it cannot read: the attribute's default, which is what the
  // conversion writes and what comes back from the script.
  Warning(what + "; " + field.fallback + " used");
  values_.Unset(field.attribute);
  AppendFallback(field, out);
  return true;
}

bool SampWriter::SpellPickupModel(std::string& out) {
  const Field& typeField = *FieldOf(ElementKind::kPickup, Attribute::kType);
  const std::string_view type = values_.Get(Attribute::kType).value_or(typeField.fallback);
  if (type == kCustomPickup) {
    return Spell(*FieldOf(ElementKind::kPickup, Attribute::kModel), out);
  }
  std::optional<int> model = PickupModel(type, MapIntegerValue(type));
  if (!model) {
    Warning("type " + QuotedValue(type) + " is not a pickup type; " + typeField.fallback + " used");
    values_.Unset(Attribute::kType);
    model = PickupModel(typeField.fallback, std::nullopt);
  }
  out += std::to_string(*model);
  return true;
}

bool SampWriter::SpellNumbers() {
  for (const Field& field : SchemaOf(kind_).fields) {
    if (field.carrier == Carrier::kPickupModel) {
      if (field.attribute != Attribute::kModel) continue;
      std::string& out = spelled_[static_cast<std::size_t>(field.attribute)];
      out.clear();
      if (!SpellPickupModel(out)) return false;
      continue;
    }
    if (!IsNumber(field.attribute)) continue;
    std::string& out = spelled_[static_cast<std::size_t>(field.attribute)];
    out.clear();
    // A value left out that only the comment would keep is neither written nor checked.
    if ((field.carrier == Carrier::kComment || field.carrier == Carrier::kOlderAngle) &&
        !values_.Has(field.attribute)) {
      continue;
    }
    if (!Spell(field, out)) return false;
  }
  return true;
}

template <PawnFunction kFunction>
void SampWriter::AppendArguments(std::string& out, std::size_t count, Attribute model) {
  constexpr std::span<const Parameter> kParameters = CallOf(kFunction).parameters;
  for (std::size_t k = 0; k < count; ++k) {
    const Parameter& parameter = kParameters[k];
    if (k > 0) out += std::string_view(", ");
    switch (parameter.use) {
      case ArgumentUse::kPlayer:
        out += std::string_view("playerid");
        break;
      case ArgumentUse::kValue: {
        const Attribute attribute =
            parameter.attribute == Attribute::kModel ? model : parameter.attribute;
        out += spelled_[static_cast<std::size_t>(attribute)];
        break;
      }
      case ArgumentUse::kExtra:
        out += FirstUsual(parameter);
        break;
      case ArgumentUse::kArrayOfOne:
      case ArgumentUse::kColour:
        break;
    }
  }
}

// The most parameters of kFunction that a line this tool writes fills, from its first: up to
// the last that gives a value or the player, with those between that give none.
template <PawnFunction kFunction>
constexpr std::size_t kWrittenArguments = [] {
  constexpr std::span<const Parameter> kParameters = CallOf(kFunction).parameters;
  std::size_t count = 0;
  for (std::size_t k = 0; k < kParameters.size(); ++k) {
    const ArgumentUse use = kParameters[k].use;
    if (use == ArgumentUse::kArrayOfOne || use == ArgumentUse::kColour) break;
    if (use == ArgumentUse::kValue || use == ArgumentUse::kPlayer) count = k + 1;
  }
  for (std::size_t k = 0; k < count; ++k) {
    if (kParameters[k].use == ArgumentUse::kExtra && FirstUsual(kParameters[k]).empty()) {
      throw "a parameter written without a counterpart needs a usual spelling";
    }
  }
  return count;
}();

void SampWriter::KeepNumber(Attribute attribute, std::string_view usual) {
  const std::optional<std::string_view> value = values_.Get(attribute);
  // The usual value is nearly always spelled as the editor writes it.
  if (value && *value != usual && MapNumberValue(*value) != MapNumberValue(usual)) {
    Keep(AttributeName(attribute), *value);
  }
}

void SampWriter::KeepText(Attribute attribute, std::string_view usual) {
  const std::optional<std::string_view> value = values_.Get(attribute);
  if (value && *value != usual) Keep(AttributeName(attribute), *value);
}

void SampWriter::EndLine(std::string& line) {
  if (options_.comments) {
    AppendSampComment(line, values_.Get(Attribute::kId).value_or(""), kept_);
  }
}

// The attributes a comment may keep for each kind, in the order it keeps them, with what holds
// them and their fallbacks (as views, which compare without looking for their ends).
struct KeptField {
  Attribute attribute = Attribute::kId;
  Carrier carrier = Carrier::kComment;
  std::string_view fallback;
};
struct KeptFields {
  std::array<KeptField, kAttributeCount> fields{};
  std::size_t count = 0;
};
constexpr std::array<KeptFields, kElementKindCount> kKeptFields = [] {
  std::array<KeptFields, kElementKindCount> all{};
  for (std::size_t k = 0; k < kElementKindCount; ++k) {
    const auto kind = static_cast<ElementKind>(k);
    const CommentAttributes kept = CommentAttributesOf(kind);
    for (Attribute attribute : kept.Span()) {
      const Field& field = *FieldOf(kind, attribute);
      all[k].fields[all[k].count++] = {attribute, field.carrier,
                                       field.fallback == kRequired ? "" : field.fallback};
    }
  }
  return all;
}();

// The attributes that the parameters of kFunction give as their values.
template <PawnFunction kFunction>
constexpr std::uint32_t kGivenBy = AttributesGivenBy(kFunction,
                                                     CallOf(kFunction).parameters.size());

void SampWriter::KeepValues(std::uint32_t carried) {
  const KeptFields& kept = kKeptFields[static_cast<std::size_t>(kind_)];
  for (std::size_t k = 0; k < kept.count; ++k) {
    const KeptField& field = kept.fields[k];
    switch (field.carrier) {
      case Carrier::kOptionalArgument: {
        if ((carried & AttributeBit(field.attribute)) != 0) break;
        // Kept as the argument would be written.
        const std::string& spelled = spelled_[static_cast<std::size_t>(field.attribute)];
        if (spelled != field.fallback &&
            MapNumberValue(spelled) != MapNumberValue(field.fallback)) {
          Keep(AttributeName(field.attribute), spelled);
        }
        break;
      }
      case Carrier::kColours:
        if (keepColour_) {
          Keep(AttributeName(field.attribute), values_.Get(field.attribute).value_or(""));
        }
        break;
      case Carrier::kPickupModel:
        if ((keepPickupModel_ & AttributeBit(field.attribute)) != 0) {
          Keep(AttributeName(field.attribute), values_.At(field.attribute));
        }
        break;
      case Carrier::kOlderAngle:
        if (values_.Has(field.attribute)) {
          Keep(AttributeName(field.attribute), values_.At(field.attribute));
        }
        break;
      case Carrier::kComment:
        if (IsNumber(field.attribute)) {
          KeepNumber(field.attribute, field.fallback);
        } else {
          KeepText(field.attribute, field.fallback);
        }
        break;
      case Carrier::kId:
      case Carrier::kCall:
      case Carrier::kLodCall:
        break;
    }
  }
  for (const OtherAttribute& other : others_) {
    if (KeepsOtherAttribute(other.name, kind_)) {
      kept_.push_back({other.name, other.value, true});
    } else if (options_.comments) {
      Warning("attribute " + QuotedValue(other.name) +
              " is not kept: a comment keeps ASCII "
              "names only");
    }
  }
}

template <PawnFunction kFunction>
void SampWriter::EndCall(std::string& line) {
  line += ");";
  KeepValues(kGivenBy<kFunction>);
  ++report_.converted;
  EndLine(line);
}

void SampWriter::WriteObject() {
  const bool rows = options_.format == SampFormat::xObjects;
  const bool dynamic = options_.format == SampFormat::CreateDynamicObject;
  if (dynamic) {
    text_.assign("CreateDynamicObject(");
    AppendArguments<PawnFunction::kCreateDynamicObject>(
        text_, kWrittenArguments<PawnFunction::kCreateDynamicObject>);
    if (!streamDistance_.empty() || !drawDistance_.empty()) {
      text_ += ", -1, ";
      text_ += streamDistance_.empty() ? kDefaultStreamDistance : streamDistance_;
      if (!drawDistance_.empty()) {
        text_ += ", ";
        text_ += drawDistance_;
      }
    }
  } else {
    text_.assign(rows ? "  {" : "CreateObject(");
    AppendArguments<PawnFunction::kCreateObject>(text_,
                                                 kWrittenArguments<PawnFunction::kCreateObject>);
  }
  KeepValues(dynamic ? kGivenBy<PawnFunction::kCreateDynamicObject>
                     : kGivenBy<PawnFunction::kCreateObject>);
  ++report_.converted;

  wroteAny_ = true;
  if (!rows) {
    text_ += ");";
    EndLine(text_);
    objects_.Add(text_);
    return;
  }
  text_ += '}';
  if (!wroteHeader_) {
    objects_.Add(kXObjectsHeader);
    wroteHeader_ = true;
  } else {
    // A row follows the held one, which therefore takes its ",".
    objects_.Add(heldRow_);
  }
  // The held row is written with its "," before the comment, or without one when it is last.
  heldComma_ = text_.size();
  EndLine(text_);
  heldRow_.assign(text_, 0, heldComma_);
  heldRow_ += ',';
  heldRow_.append(text_, heldComma_);
}

void SampWriter::WriteRemoveWorldObject() {
  constexpr PawnFunction kFunction = PawnFunction::kRemoveBuildingForPlayer;
  text_.assign("RemoveBuildingForPlayer(");
  AppendArguments<kFunction>(text_, kWrittenArguments<kFunction>);
  EndCall<kFunction>(text_);
  removals_.Add(text_);
  // The LOD model is removed by the same call with it in the model's place.
  const std::string& lodModel = spelled_[static_cast<std::size_t>(Attribute::kLodModel)];
  if (MapNumberValue(lodModel) == 0) return;
  text_.assign("RemoveBuildingForPlayer(");
  AppendArguments<kFunction>(text_, kWrittenArguments<kFunction>, Attribute::kLodModel);
  text_ += ");";
  kept_.assign({{kLodKey, "true"}});
  EndLine(text_);
  removals_.Add(text_);
}

void SampWriter::WriteVehicle() {
  // The values are split at commas and blanks, as MTA splits them: 3, 6, 9 or 12 are RGB
  // colours, any other count palette indices, of which the call takes two.
  std::vector<long> colours;
  const std::string_view colour = values_.Get(Attribute::kColor).value_or("");
  if (!ColourValues(colour, colours)) {
    Warning("color " + QuotedValue(colour) +
            " is not a list of whole numbers; random colours used");
    values_.Unset(Attribute::kColor);
    colours.clear();
  }
  const bool palette = colours.size() % 3 != 0 || colours.size() > 12;
  const long colour1 = palette && !colours.empty() ? colours[0] : -1;
  const long colour2 = palette && colours.size() >= 2 ? colours[1] : -1;
  constexpr PawnFunction kFunction = PawnFunction::kCreateVehicle;
  text_.assign("CreateVehicle(");
  AppendArguments<kFunction>(text_, kWrittenArguments<kFunction>);
  text_ += ", " + std::to_string(colour1) + ", " + std::to_string(colour2) + ", -1";

  // What reading the call back gives: colour 1 when it is an index, then colour 2 when it is one.
  std::vector<long> readBack;
  if (colour1 >= 0) {
    readBack.push_back(colour1);
    if (colour2 >= 0) readBack.push_back(colour2);
  }
  keepColour_ = readBack != colours;
  EndCall<kFunction>(text_);
  vehicles_.Add(text_);
}

void SampWriter::WritePickup() {
  // What reading the call back gives: the type of its model, and that model for a custom one.
  const std::string& model = spelled_[static_cast<std::size_t>(Attribute::kModel)];
  const std::optional<long> modelNumber = MapIntegerValue(model);
  const std::string_view type = PickupTypeOfModel(modelNumber.value_or(0));
  if (values_.Has(Attribute::kType) && values_.At(Attribute::kType) != type) {
    keepPickupModel_ |= AttributeBit(Attribute::kType);
  }
  if (values_.Has(Attribute::kModel) &&
      (type != kCustomPickup || MapIntegerValue(values_.At(Attribute::kModel)) != modelNumber)) {
    keepPickupModel_ |= AttributeBit(Attribute::kModel);
  }
  if (options_.format == SampFormat::CreateDynamicObject) {
    constexpr PawnFunction kFunction = PawnFunction::kCreateDynamicPickup;
    text_.assign("CreateDynamicPickup(");
    AppendArguments<kFunction>(text_, kWrittenArguments<kFunction>);
    EndCall<kFunction>(text_);
  } else {
    constexpr PawnFunction kFunction = PawnFunction::kCreatePickup;
    text_.assign("CreatePickup(");
    AppendArguments<kFunction>(text_, kWrittenArguments<kFunction>);
    EndCall<kFunction>(text_);
  }
  pickups_.Add(text_);
}

void SampWriter::WritePed() {
  if (options_.format == SampFormat::CreateDynamicObject) {
    constexpr PawnFunction kFunction = PawnFunction::kCreateDynamicActor;
    text_.assign("CreateDynamicActor(");
    AppendArguments<kFunction>(text_, kWrittenArguments<kFunction>);
    EndCall<kFunction>(text_);
  } else {
    constexpr PawnFunction kFunction = PawnFunction::kCreateActor;
    text_.assign("CreateActor(");
    AppendArguments<kFunction>(text_, kWrittenArguments<kFunction>);
    EndCall<kFunction>(text_);
  }
  actors_.Add(text_);
}

void SampWriter::WriteSpawnpoint() {
  // Older maps give the angle as rot.
  if (!values_.Has(Attribute::kRotZ) && values_.Has(Attribute::kRot)) {
    spelled_[static_cast<std::size_t>(Attribute::kRotZ)] =
        spelled_[static_cast<std::size_t>(Attribute::kRot)];
  }
  constexpr PawnFunction kFunction = PawnFunction::kAddPlayerClass;
  text_.assign("AddPlayerClass(");
  AppendArguments<kFunction>(text_, CallOf(kFunction).parameters.size());
  EndCall<kFunction>(text_);
  classes_.Add(text_);
}

void SampWriter::Finish() {
  if (wroteHeader_) {
    // The last row goes without its ",".
    heldRow_.erase(heldComma_, 1);
    objects_.Add(heldRow_);
    objects_.Add("};");
  }
  objects_.Flush(host_);
  auto block = [&](std::string_view comment, LineBlock& lines) {
    if (lines.Empty()) return;
    if (wroteAny_) host_.AddOutputLine("");
    host_.AddOutputLine(comment);
    lines.Flush(host_);
    wroteAny_ = true;
  };
  block(kRemovedBuildingsComment, removals_);
  block(kVehiclesComment, vehicles_);
  block(kPickupsComment, pickups_);
  block(kActorsComment, actors_);
  block(kClassesComment, classes_);
  if (!report_.notConverted.Empty()) {
    if (wroteAny_) host_.AddOutputLine("");
    host_.AddOutputLine(std::string(kNotConvertedPrefix) + report_.notConverted.Text());
  }
  if (length_ >= 2) progress_.Reach(length_ - 1);
}

}  // namespace

std::string SpelledDistance(std::string_view text, std::string_view what) {
  std::string spelled;
  if (!text.empty() && AppendPawnFloat(spelled, text) != NumberProblem::kNone) {
    throw ConversionError(std::string(what) + " " + QuotedValue(text) + " is not a number");
  }
  return spelled;
}

EditorMapToSampConverter::EditorMapToSampConverter(EditorToSampOptions options, TickSource ticks)
    : options_(std::move(options)), ticks_(ticks) {
  options_.streamDistance = SpelledDistance(options_.streamDistance, "stream distance");
  options_.drawDistance = SpelledDistance(options_.drawDistance, "draw distance");
}

ConversionReport EditorMapToSampConverter::Run(ConversionHost& host, const InputText& input) const {
  return RunReporting(host, ticks_, [&](ConversionReport& report) {
    SampWriter writer(host, input, options_, options_.streamDistance, options_.drawDistance,
                      report);
    try {
      ReadEditorMap(input, writer);
    } catch (const XmlError&) {
      // What was read before the fault is written, as it would be at the end.
      writer.Finish();
      throw;
    }
    writer.Finish();
  });
}

}  // namespace zerft
