// An editor map converted to SAMP (CreateDynamicObject, comments on), the script converted back
// to a map and that map to SAMP again: the second script equals the first but for the list of
// kinds that had no counterpart, and the second map holds the elements of the first with their
// ids and values.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <vector>

#include "blanks.h"
#include "editor_generate.h"
#include "editor_map.h"
#include "editor_map_reader.h"
#include "editor_map_to_samp.h"
#include "number_text.h"
#include "recording_host.h"
#include "samp_to_editor_map.h"

namespace zerft {
namespace {

using testing::RecordingHost;

struct Element {
  std::string kind;
  std::map<std::string, std::string> attributes;
};

class ElementList : public EditorMapHandler {
 public:
  void OnElement(std::string_view name, const char* const* attributes, std::int64_t) override {
    if (!ElementKindOf(name)) return;
    Element element{std::string(name), {}};
    for (const char* const* pair = attributes; *pair != nullptr; pair += 2) {
      element.attributes[pair[0]] = pair[1];
    }
    // A race's spawn point and a random pickup have no counterpart.
    const auto& values = element.attributes;
    if (name == "spawnpoint" && !values.contains("skin") && values.contains("vehicle")) return;
    if (name == "pickup" && values.contains("type") && values.at("type") == "random") return;
    // The conversions write objects, then removals, vehicles, pickups, peds, spawn points.
    byKind[static_cast<std::size_t>(*ElementKindOf(name))].push_back(std::move(element));
  }
  void OnProgress(std::int64_t) override {}

  std::vector<Element> InWrittenOrder() const {
    std::vector<Element> all;
    for (const auto& elements : byKind) all.insert(all.end(), elements.begin(), elements.end());
    return all;
  }

  std::array<std::vector<Element>, kElementKindCount> byKind;
};

std::vector<Element> ElementsOf(const std::string& map) {
  ElementList list;
  ReadEditorMap(InputText(map), list);
  return list.InWrittenOrder();
}

// What a value means when it is not written, as MTA reads it.
std::string Default(std::string_view attribute) {
  if (attribute == "scale") return "1";
  if (attribute == "alpha") return "255";
  if (attribute == "collisions" || attribute == "breakable") return "true";
  if (attribute == "doublesided" || attribute == "frozen" || attribute == "sirens") return "false";
  if (attribute == "paintjob") return "3";
  if (attribute == "plate" || attribute == "upgrades" || attribute == "color") return "";
  if (attribute == "type") return "health";
  if (attribute == "amount") return "100";
  if (attribute == "respawn") return "10000";
  return "0";
}

std::vector<long> Colours(std::string_view text) {
  std::vector<long> values;
  if (TrimWhiteSpace(text).empty()) return values;
  while (true) {
    const std::size_t comma = std::min(text.find(','), text.size());
    values.push_back(MapIntegerValue(text.substr(0, comma)).value_or(-999));
    if (comma == text.size()) return values;
    text.remove_prefix(comma + 1);
  }
}

// Two values of an attribute are the same when they are the same text, the same list of colours,
// or numbers of the same float value (the scripts hold floats).
bool SameValue(std::string_view attribute, const std::string& a, const std::string& b) {
  if (a == b) return true;
  if (attribute == "color") return Colours(a) == Colours(b);
  const std::optional<double> x = MapNumberValue(a);
  const std::optional<double> y = MapNumberValue(b);
  return x && y && static_cast<float>(*x) == static_cast<float>(*y);
}

const char* const kCompared[] = {
    "id",        "model",    "posX",      "posY",     "posZ",    "rotX",        "rotY",
    "rotZ",      "interior", "dimension", "scale",    "alpha",   "doublesided", "collisions",
    "breakable", "frozen",   "radius",    "lodModel", "color",   "paintjob",    "upgrades",
    "plate",     "sirens",   "type",      "amount",   "respawn", "skin",        "rot",
};

void ExpectSameElements(const std::vector<Element>& first, const std::vector<Element>& second) {
  ASSERT_EQ(first.size(), second.size());
  for (std::size_t k = 0; k < first.size(); ++k) {
    const Element& a = first[k];
    const Element& b = second[k];
    ASSERT_EQ(a.kind, b.kind) << k;
    // Those of the tables, and every other that either has ("edf:parent", a vehicle's "locked").
    std::vector<std::string> compared(std::begin(kCompared), std::end(kCompared));
    for (const Element* element : {&a, &b}) {
      for (const auto& [name, value] : element->attributes) {
        if (std::find(compared.begin(), compared.end(), name) == compared.end()) {
          compared.push_back(name);
        }
      }
    }
    for (const std::string& attribute : compared) {
      auto valueOf = [&](const Element& element) {
        const auto found = element.attributes.find(attribute);
        return found != element.attributes.end() ? found->second : Default(attribute);
      };
      EXPECT_TRUE(SameValue(attribute, valueOf(a), valueOf(b)))
          << a.kind << " " << a.attributes.at("id") << ": " << attribute << " \"" << valueOf(a)
          << "\" came back as \"" << valueOf(b) << "\"";
    }
  }
}

std::string ToSamp(const std::string& map, SampFormat format = SampFormat::CreateDynamicObject) {
  EditorToSampOptions options;
  options.format = format;
  RecordingHost host;
  const ConversionReport report = EditorMapToSampConverter(options).Run(host, InputText(map));
  EXPECT_EQ(report.problems, std::vector<std::string>{});
  return host.output.Text();
}

std::string ToMap(const std::string& script) {
  RecordingHost host;
  const ConversionReport report = SampToEditorMapConverter().Run(host, InputText(script));
  EXPECT_EQ(report.problems, std::vector<std::string>{});
  EXPECT_TRUE(report.notKept.Empty());
  EXPECT_TRUE(report.notConverted.Empty());
  return host.output.Text();
}

// The script less its last block, the kinds that were not converted.
std::string WithoutNotConverted(const std::string& script) {
  const std::size_t block = script.find("\r\n\r\n// not converted: ");
  if (block != std::string::npos) return script.substr(0, block + 2);
  return script.rfind("// not converted: ", 0) == 0 ? std::string() : script;
}

TEST(EditorRoundTrip, GeneratedMaps) {
  for (std::uint32_t seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    const std::string map1 = bench::MakeEditorMap(6000, bench::EditorMapVariety::kEveryValue, seed);
    const std::string samp1 = ToSamp(map1);
    const std::string map2 = ToMap(samp1);
    const std::string samp2 = ToSamp(map2);
    EXPECT_EQ(samp2, WithoutNotConverted(samp1));
    ExpectSameElements(ElementsOf(map1), ElementsOf(map2));
    // The second map is the first one's converted form: it converts back to itself.
    EXPECT_EQ(ToMap(samp2), map2);
  }
}

TEST(EditorRoundTrip, MapsAsSaved) {
  const std::string map1 = bench::MakeEditorMap(200000, bench::EditorMapVariety::kAsSaved, 3);
  const std::string samp1 = ToSamp(map1);
  ASSERT_NE(samp1.find("// not converted: "), std::string::npos);
  const std::string map2 = ToMap(samp1);
  EXPECT_EQ(ToSamp(map2), WithoutNotConverted(samp1));
  ExpectSameElements(ElementsOf(map1), ElementsOf(map2));
}

// Each attribute of each kind in the element tables, set to a value other than its fallback on an
// element that has only it and the required ones, comes back in each form.
TEST(EditorRoundTrip, EachAttributeOfTheTablesInEachForm) {
  auto valueOf = [](Attribute attribute) {
    // A pickup's type is one of a few words.
    if (attribute == Attribute::kType) return "armor";
    switch (ValueKindOf(attribute)) {
      case ValueKind::kNumber:
        return "7.5";
      case ValueKind::kInteger:
        return "7";
      case ValueKind::kIntegers:
        return "1,2,3";
      case ValueKind::kText:
        break;
    }
    return "a \"b\"";
  };
  for (const ElementSchema& schema : kSchemas) {
    for (const Field& tried : schema.fields) {
      if (tried.carrier == Carrier::kId) continue;
      std::string element = "<" + std::string(schema.name) + " id=\"e\"";
      for (const Field& field : schema.fields) {
        if (field.attribute != tried.attribute && field.fallback != kRequired) continue;
        const std::string value =
            field.attribute == tried.attribute ? valueOf(field.attribute) : "1";
        element += " " + std::string(AttributeName(field.attribute)) + "=\"";
        AppendXmlAttributeText(element, value);
        element += "\"";
      }
      element += "/>";
      for (const SampFormat format :
           {SampFormat::CreateObject, SampFormat::xObjects, SampFormat::CreateDynamicObject}) {
        SCOPED_TRACE(element + " " + std::to_string(static_cast<int>(format)));
        const std::vector<Element> back =
            ElementsOf(ToMap(ToSamp("<map>\r\n" + element + "\r\n</map>\r\n", format)));
        ASSERT_EQ(back.size(), 1u);
        const auto found = back[0].attributes.find(std::string(AttributeName(tried.attribute)));
        ASSERT_NE(found, back[0].attributes.end());
        EXPECT_EQ(found->second, valueOf(tried.attribute));
      }
    }
  }
}

}  // namespace
}  // namespace zerft
