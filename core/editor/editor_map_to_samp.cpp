#include "editor_map_to_samp.h"

#include <algorithm>
#include <array>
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
// The streamer's own default, written where a draw distance needs the argument before it.
constexpr std::string_view kDefaultStreamDistance = "STREAMER_OBJECT_SD";

// The spelling of a distance option, or ConversionError.
std::string SpelledDistance(std::string_view text, std::string_view what) {
  std::string spelled;
  if (!text.empty() && AppendPawnFloat(spelled, text) != NumberProblem::kNone) {
    throw ConversionError(std::string(what) + " " + QuotedValue(text) + " is not a number");
  }
  return spelled;
}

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

  void OnElement(std::string_view name, const char* const* attributes, std::int64_t line) override;
  void OnProgress(std::int64_t consumed) override;
  void Finish();

 private:
  void ConvertObject();
  void ConvertRemoveWorldObject();
  void ConvertVehicle();

  void Problem(std::string_view what);
  // Append the attribute's spelling as a Pawn float or integer, or `fallback` when it is not set;
  // a required attribute (null fallback) that is not set, or a value that is no fitting number,
  // is a problem: false.
  bool SpellFloat(Attribute attribute, const char* fallback, std::string& out);
  bool SpellInteger(Attribute attribute, const char* fallback, std::string& out);
  bool Spell(Attribute attribute, const char* fallback, std::string& out, bool integer);
  // Keeps the attribute's text in the comment when it is set and differs from `usual`, by value
  // for numbers (already checked) or by text.
  void KeepNumber(Attribute attribute, std::string_view usual);
  void KeepText(Attribute attribute, std::string_view usual);
  void Keep(std::string_view key, std::string_view value) { kept_.push_back({key, value}); }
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
  std::vector<KeptValue> kept_;
  std::string text_;      // the element's line
  std::string scratch_;   // spellings that only get checked
  std::string interior_;  // interior and dimension as written to the line or the comment
  std::string dimension_;
  std::string model_;  // a removal's model and LOD model
  std::string lodModel_;

  LineBlock objects_;  // handed to the host after each chunk of input
  // xObjects: the last row with its "," at heldComma_, written once it is known whether it is
  // the last.
  std::string heldRow_;
  std::size_t heldComma_ = 0;
  bool wroteHeader_ = false;
  LineBlock removals_;
  LineBlock vehicles_;
  bool wroteAny_ = false;
};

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
  kept_.clear();
  for (const char* const* pair = attributes; *pair != nullptr; pair += 2) {
    if (const std::optional<Attribute> attribute = AttributeOf(pair[0])) {
      values_.Set(*attribute, pair[1]);
    }
  }
  switch (kind_) {
    case ElementKind::kObject:
      ConvertObject();
      break;
    case ElementKind::kRemoveWorldObject:
      ConvertRemoveWorldObject();
      break;
    case ElementKind::kVehicle:
      ConvertVehicle();
      break;
  }
}

void SampWriter::OnProgress(std::int64_t consumed) {
  objects_.Flush(host_);
  if (length_ >= 2) progress_.Reach(std::min(consumed, length_ - 1));
}

void SampWriter::Problem(std::string_view what) {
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
  report_.AddProblem(std::move(message));
}

bool SampWriter::Spell(Attribute attribute, const char* fallback, std::string& out, bool integer) {
  const std::optional<std::string_view> value = values_.Get(attribute);
  const std::string name(AttributeName(attribute));
  if (!value) {
    if (fallback == nullptr) {
      Problem("no " + name);
      return false;
    }
    out += fallback;
    return true;
  }
  switch (integer ? AppendPawnInteger(out, *value) : AppendPawnFloat(out, *value)) {
    case NumberProblem::kNone:
      return true;
    case NumberProblem::kNotANumber:
      Problem(name + " " + QuotedValue(*value) + " is not a number");
      break;
    case NumberProblem::kNotWhole:
      Problem(name + " " + QuotedValue(*value) + " is not a whole number");
      break;
    case NumberProblem::kOutOfRange:
      Problem(name + " " + QuotedValue(*value) + " is out of range");
      break;
  }
  return false;
}

bool SampWriter::SpellFloat(Attribute attribute, const char* fallback, std::string& out) {
  return Spell(attribute, fallback, out, false);
}

bool SampWriter::SpellInteger(Attribute attribute, const char* fallback, std::string& out) {
  return Spell(attribute, fallback, out, true);
}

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

void SampWriter::ConvertObject() {
  const bool rows = options_.format == EditorSampFormat::kXObjects;
  const bool dynamic = options_.format == EditorSampFormat::kCreateDynamicObject;
  text_.assign(rows ? "  {" : dynamic ? "CreateDynamicObject(" : "CreateObject(");
  if (!SpellInteger(Attribute::kModel, nullptr, text_)) return;
  for (Attribute position : {Attribute::kPosX, Attribute::kPosY, Attribute::kPosZ}) {
    text_ += ", ";
    if (!SpellFloat(position, nullptr, text_)) return;
  }
  for (Attribute rotation : {Attribute::kRotX, Attribute::kRotY, Attribute::kRotZ}) {
    text_ += ", ";
    if (!SpellFloat(rotation, "0.0", text_)) return;
  }
  interior_.clear();
  dimension_.clear();
  scratch_.clear();
  if (!SpellInteger(Attribute::kInterior, "0", interior_) ||
      !SpellInteger(Attribute::kDimension, "0", dimension_) ||
      !SpellFloat(Attribute::kScale, "1", scratch_) ||
      !SpellInteger(Attribute::kAlpha, "255", scratch_)) {
    return;
  }
  if (options_.interior) interior_ = std::to_string(*options_.interior);
  if (options_.world) dimension_ = std::to_string(*options_.world);

  if (dynamic) {
    text_ += ", ";
    text_ += dimension_;
    text_ += ", ";
    text_ += interior_;
    if (!streamDistance_.empty() || !drawDistance_.empty()) {
      text_ += ", -1, ";
      text_ += streamDistance_.empty() ? kDefaultStreamDistance : streamDistance_;
      if (!drawDistance_.empty()) {
        text_ += ", ";
        text_ += drawDistance_;
      }
    }
  } else {
    if (interior_ != "0" && MapNumberValue(interior_) != 0) Keep("interior", interior_);
    if (dimension_ != "0" && MapNumberValue(dimension_) != 0) Keep("dimension", dimension_);
  }
  KeepNumber(Attribute::kScale, "1");
  KeepNumber(Attribute::kAlpha, "255");
  KeepText(Attribute::kDoubleSided, "false");
  KeepText(Attribute::kCollisions, "true");
  KeepText(Attribute::kBreakable, "true");
  KeepText(Attribute::kFrozen, "false");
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

void SampWriter::ConvertRemoveWorldObject() {
  model_.clear();
  lodModel_.clear();
  text_.clear();  // the arguments after the model
  if (!SpellInteger(Attribute::kModel, nullptr, model_)) return;
  for (Attribute position : {Attribute::kPosX, Attribute::kPosY, Attribute::kPosZ}) {
    text_ += ", ";
    if (!SpellFloat(position, nullptr, text_)) return;
  }
  text_ += ", ";
  if (!SpellFloat(Attribute::kRadius, nullptr, text_)) return;
  text_ += ");";
  scratch_.clear();
  if (!SpellInteger(Attribute::kLodModel, "0", lodModel_) ||
      !SpellInteger(Attribute::kInterior, "0", scratch_) ||
      !SpellFloat(Attribute::kRotX, "0", scratch_) ||
      !SpellFloat(Attribute::kRotY, "0", scratch_) ||
      !SpellFloat(Attribute::kRotZ, "0", scratch_)) {
    return;
  }
  KeepNumber(Attribute::kInterior, "0");
  KeepNumber(Attribute::kRotX, "0");
  KeepNumber(Attribute::kRotY, "0");
  KeepNumber(Attribute::kRotZ, "0");
  ++report_.converted;

  std::string line = "RemoveBuildingForPlayer(playerid, " + model_ + text_;
  EndLine(line);
  removals_.Add(line);
  if (MapNumberValue(lodModel_) == 0) return;
  line = "RemoveBuildingForPlayer(playerid, " + lodModel_ + text_;
  kept_.assign({{kLodKey, "true"}});
  EndLine(line);
  removals_.Add(line);
}

void SampWriter::ConvertVehicle() {
  text_.assign("CreateVehicle(");
  if (!SpellInteger(Attribute::kModel, nullptr, text_)) return;
  for (Attribute position : {Attribute::kPosX, Attribute::kPosY, Attribute::kPosZ}) {
    text_ += ", ";
    if (!SpellFloat(position, nullptr, text_)) return;
  }
  text_ += ", ";
  scratch_.clear();
  if (!SpellFloat(Attribute::kRotX, "0", scratch_) ||
      !SpellFloat(Attribute::kRotY, "0", scratch_) || !SpellFloat(Attribute::kRotZ, "0.0", text_) ||
      !SpellInteger(Attribute::kInterior, "0", scratch_) ||
      !SpellInteger(Attribute::kDimension, "0", scratch_) ||
      !SpellInteger(Attribute::kPaintjob, "3", scratch_) ||
      !SpellInteger(Attribute::kAlpha, "255", scratch_)) {
    return;
  }

  // Up to four values are palette indices, of which the call takes two; more are RGB values.
  std::vector<long> colours;
  const std::string_view colour = values_.Get(Attribute::kColor).value_or("");
  if (!TrimWhiteSpace(colour).empty()) {
    for (std::size_t start = 0;;) {
      const std::size_t comma = std::min(colour.find(',', start), colour.size());
      const std::optional<long> value = MapIntegerValue(colour.substr(start, comma - start));
      if (!value) {
        Problem("color " + QuotedValue(colour) + " is not a list of whole numbers");
        return;
      }
      colours.push_back(*value);
      if (comma == colour.size()) break;
      start = comma + 1;
    }
  }
  const bool palette = colours.size() <= 4;
  const long colour1 = palette && !colours.empty() ? colours[0] : -1;
  const long colour2 = palette && colours.size() >= 2 ? colours[1] : -1;
  text_ += ", " + std::to_string(colour1) + ", " + std::to_string(colour2) + ", -1);";

  KeepNumber(Attribute::kInterior, "0");
  KeepNumber(Attribute::kDimension, "0");
  KeepNumber(Attribute::kRotX, "0");
  KeepNumber(Attribute::kRotY, "0");
  // What reading the call back gives: colour 1 when it is an index, then colour 2 when it is one.
  std::vector<long> readBack;
  if (colour1 >= 0) {
    readBack.push_back(colour1);
    if (colour2 >= 0) readBack.push_back(colour2);
  }
  if (readBack != colours) Keep("color", colour);
  KeepNumber(Attribute::kPaintjob, "3");
  KeepNumber(Attribute::kAlpha, "255");
  KeepText(Attribute::kPlate, "");
  KeepText(Attribute::kFrozen, "false");
  KeepText(Attribute::kSirens, "false");
  KeepText(Attribute::kUpgrades, "");
  ++report_.converted;
  EndLine(text_);
  vehicles_.Add(text_);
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
  if (!report_.notConverted.Empty()) {
    if (wroteAny_) host_.AddOutputLine("");
    host_.AddOutputLine(std::string(kNotConvertedPrefix) + report_.notConverted.Text());
  }
  if (length_ >= 2) progress_.Reach(length_ - 1);
}

}  // namespace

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
