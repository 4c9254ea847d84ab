#include "editor_generate.h"

#include <algorithm>
#include <array>
#include <random>
#include <string_view>
#include <utility>
#include <vector>

#include "editor_map.h"

namespace zerft::bench {

namespace {

constexpr std::array<std::string_view, 8> kObjectNames = {
    "drvin_screen",  "cj_bag_reclaim", "sw_breweryfence", "des_quarrybelt",
    "ws_gasstation", "lodfirehouse",   "cunte_roads01",   "wall030"};
constexpr std::array<std::string_view, 5> kVehicleNames = {"Infernus", "NRG-500", "Hydra", "Sultan",
                                                           "Bullet"};
constexpr std::array<std::string_view, 2> kOtherKinds = {"marker", "checkpoint"};
constexpr std::array<std::string_view, 6> kPickupTypes = {"health", "armor", "31",
                                                          "custom", "22",    "random"};

using Attributes = std::vector<std::pair<std::string, std::string>>;

class Generator {
 public:
  Generator(EditorMapVariety variety, std::uint32_t seed) : variety_(variety), random_(seed) {}

  void Element(std::string& map);

 private:
  bool OneIn(unsigned n) { return random_() % n == 0; }
  unsigned Below(unsigned n) { return static_cast<unsigned>(random_() % n); }
  template <std::size_t N>
  std::string_view Pick(const std::array<std::string_view, N>& names) {
    return names[Below(N)];
  }

  // A decimal such as -1256.9297: up to `range` before the point, `decimals` after it at most.
  std::string Decimal(int range, int decimals);
  // The same kind of number spelled in one of the ways the conversions accept.
  std::string AnySpelling(int range, int decimals);
  std::string AnyInteger(int low, int high);
  std::string Boolean() { return OneIn(2) ? "true" : "false"; }
  std::string TrickyId(std::string_view kind);
  std::string Colour();

  void Object(Attributes& attributes);
  void RemoveWorldObject(Attributes& attributes);
  void Vehicle(Attributes& attributes);
  void Pickup(Attributes& attributes);
  void Ped(Attributes& attributes);
  void Spawnpoint(Attributes& attributes);
  void Other(Attributes& attributes);
  void Write(std::string& map, std::string_view name, Attributes& attributes);

  EditorMapVariety variety_;
  std::mt19937 random_;
  int serial_ = 0;
  bool Varied() const { return variety_ == EditorMapVariety::kEveryValue; }
};

std::string Generator::Decimal(int range, int decimals) {
  std::string text;
  if (OneIn(2)) text += '-';
  text += std::to_string(Below(static_cast<unsigned>(range) + 1));
  const unsigned count = Below(static_cast<unsigned>(decimals) + 1);
  if (count > 0) text += '.';
  for (unsigned k = 0; k < count; ++k) text += static_cast<char>('0' + Below(10));
  return text;
}

std::string Generator::AnySpelling(int range, int decimals) {
  if (!Varied() || OneIn(2)) return Decimal(range, decimals);
  const std::string digits = std::to_string(Below(static_cast<unsigned>(range) + 1));
  const std::string fraction = std::to_string(Below(100));
  // Pieces before, between and after the digits and a fraction.
  struct Spelling {
    const char* before;
    bool fraction;
    const char* after;
  };
  static constexpr Spelling kSpellings[] = {
      {"", false, ""},    {"", false, "."},  {"+", true, ""},   {"", true, "e2"},
      {"", false, "E-3"}, {"00", true, "0"}, {" ", true, "\t"}, {"", true, "e0"},
  };
  if (OneIn(9)) return OneIn(2) ? "-0" : "." + fraction;
  const Spelling& spelling = kSpellings[Below(std::size(kSpellings))];
  std::string text = spelling.before;
  text += digits;
  if (spelling.fraction) {
    text += '.';
    text += fraction;
  }
  text += spelling.after;
  return text;
}

std::string Generator::AnyInteger(int low, int high) {
  std::string digits =
      std::to_string(low + static_cast<int>(Below(static_cast<unsigned>(high - low) + 1)));
  if (!Varied()) return digits;
  switch (Below(6)) {
    case 0:
      return digits + ".0";
    case 1:
      return digits + "e0";
    default:
      return digits;
  }
}

std::string Generator::TrickyId(std::string_view kind) {
  static constexpr std::array<std::string_view, 12> kPieces = {
      "стена", " lead",       "a=b", "\"quoted\"", "tab\there",     "two\r\nlines",
      "<&>",   "back\\slash", "#",   "trail ",     "ключ=значение", "x"};
  std::string id(kind);
  if (OneIn(3)) id = std::string(kPieces[Below(kPieces.size())]);
  if (OneIn(4)) id += std::string(kPieces[Below(kPieces.size())]);
  return id + " (" + std::to_string(++serial_) + ")";
}

std::string Generator::Colour() {
  auto list = [&](unsigned count, unsigned below) {
    std::string text;
    for (unsigned k = 0; k < count; ++k) {
      if (k > 0) text += OneIn(4) ? ", " : ",";
      text += std::to_string(Below(below));
    }
    return text;
  };
  if (!Varied()) return OneIn(2) ? list(4, 127) : list(12, 256);
  switch (Below(8)) {
    case 0:
      return "";
    case 1:
      return list(1, 127);
    case 2:
      return list(2, 127);
    case 3:
      return list(3, 127);
    case 4:
      return list(4, 127);
    case 5:
      return "-1," + list(1, 127);
    case 6:
      return list(1, 127) + ",-1";
    default:
      return list(OneIn(2) ? 6 : 12, 256);
  }
}

void Generator::Object(Attributes& attributes) {
  const std::string name(Pick(kObjectNames));
  attributes = {
      {"id",
       Varied() ? TrickyId("object") : "object (" + name + ") (" + std::to_string(++serial_) + ")"},
      {"breakable", Varied() && OneIn(4) ? Boolean() : "true"},
      {"interior", Varied() && OneIn(3) ? AnyInteger(0, 20) : "0"},
      {"collisions", Varied() && OneIn(4) ? Boolean() : "true"},
      {"alpha", Varied() && OneIn(4) ? AnyInteger(0, 255) : "255"},
      {"doublesided", Varied() && OneIn(4) ? Boolean() : "false"},
      {"model", AnyInteger(615, 18630)},
      {"scale", Varied() && OneIn(4) ? AnySpelling(3, 3) : "1"},
      {"dimension", Varied() && OneIn(3) ? AnyInteger(0, 100) : "0"},
      {"posX", AnySpelling(3000, 5)},
      {"posY", AnySpelling(3000, 5)},
      {"posZ", AnySpelling(200, 5)},
      {"rotX", OneIn(4) ? AnySpelling(360, 4) : "0"},
      {"rotY", OneIn(4) ? AnySpelling(360, 4) : "0"},
      {"rotZ", OneIn(2) ? AnySpelling(360, 4) : "0"},
  };
  if (Varied() && OneIn(6)) attributes.emplace_back("frozen", Boolean());
}

void Generator::RemoveWorldObject(Attributes& attributes) {
  const std::string name(Pick(kObjectNames));
  attributes = {
      {"id", Varied() ? TrickyId("removeWorldObject")
                      : "removeWorldObject (" + name + ") (" + std::to_string(++serial_) + ")"},
      {"radius", AnySpelling(50, 6)},
      {"interior", Varied() && OneIn(3) ? AnyInteger(0, 20) : "0"},
      {"model", AnyInteger(615, 18630)},
      {"lodModel", OneIn(2) ? "0" : AnyInteger(615, 18630)},
      {"posX", AnySpelling(3000, 5)},
      {"posY", AnySpelling(3000, 5)},
      {"posZ", AnySpelling(200, 5)},
      {"rotX", Varied() && OneIn(4) ? AnySpelling(360, 2) : "0"},
      {"rotY", Varied() && OneIn(4) ? AnySpelling(360, 2) : "0"},
      {"rotZ", Varied() && OneIn(4) ? AnySpelling(360, 2) : "0"},
  };
}

void Generator::Vehicle(Attributes& attributes) {
  static constexpr std::array<std::string_view, 4> kPlates = {"ZERFT 01", "", "\"Q\" ъ", "A=B"};
  const std::string name(Pick(kVehicleNames));
  attributes = {
      {"id", Varied() ? TrickyId("vehicle")
                      : "vehicle (" + name + ") (" + std::to_string(++serial_) + ")"},
      {"paintjob", Varied() ? AnyInteger(0, 3) : "3"},
      {"interior", Varied() && OneIn(3) ? AnyInteger(0, 20) : "0"},
      {"alpha", Varied() && OneIn(3) ? AnyInteger(0, 255) : "255"},
      {"dimension", Varied() && OneIn(3) ? AnyInteger(0, 100) : "0"},
      {"model", AnyInteger(400, 611)},
      {"plate", Varied() ? std::string(kPlates[Below(kPlates.size())]) : "ZERFT 01"},
      {"frozen", Varied() ? Boolean() : "false"},
      {"sirens", Varied() ? Boolean() : "false"},
      {"upgrades", Varied() && OneIn(2) ? "1010,1087" : ""},
      {"color", Colour()},
      {"posX", AnySpelling(3000, 5)},
      {"posY", AnySpelling(3000, 5)},
      {"posZ", AnySpelling(200, 5)},
      {"rotX", Varied() && OneIn(3) ? AnySpelling(30, 3) : "0"},
      {"rotY", Varied() && OneIn(3) ? AnySpelling(30, 3) : "0"},
      {"rotZ", AnySpelling(360, 4)},
  };
}

void Generator::Pickup(Attributes& attributes) {
  const std::string type(Varied() ? Pick(kPickupTypes) : kPickupTypes[Below(3)]);
  attributes = {
      {"id",
       Varied() ? TrickyId("pickup") : "pickup (" + type + ") (" + std::to_string(++serial_) + ")"},
      {"type", type},
      {"amount", Varied() && OneIn(3) ? AnyInteger(0, 9999) : "100"},
      {"respawn", Varied() && OneIn(3) ? AnyInteger(3000, 60000) : "10000"},
      {"interior", Varied() && OneIn(3) ? AnyInteger(0, 20) : "0"},
      {"dimension", Varied() && OneIn(3) ? AnyInteger(0, 100) : "0"},
  };
  if (type == "custom" || (Varied() && OneIn(8)))
    attributes.emplace_back("model", AnyInteger(1210, 1559));
  attributes.insert(attributes.end(), {{"posX", AnySpelling(3000, 5)},
                                       {"posY", AnySpelling(3000, 5)},
                                       {"posZ", AnySpelling(200, 5)},
                                       {"rotX", "0"},
                                       {"rotY", "0"},
                                       {"rotZ", Varied() && OneIn(3) ? AnySpelling(360, 4) : "0"}});
}

void Generator::Ped(Attributes& attributes) {
  attributes = {
      {"id", Varied() ? TrickyId("ped") : "ped (" + std::to_string(++serial_) + ")"},
      {"model", AnyInteger(0, 311)},
      {"interior", Varied() && OneIn(3) ? AnyInteger(0, 20) : "0"},
      {"dimension", Varied() && OneIn(3) ? AnyInteger(0, 100) : "0"},
  };
  if (Varied() && OneIn(3)) attributes.emplace_back("alpha", AnyInteger(0, 255));
  if (Varied() && OneIn(3)) attributes.emplace_back("frozen", Boolean());
  attributes.insert(attributes.end(), {{"posX", AnySpelling(3000, 5)},
                                       {"posY", AnySpelling(3000, 5)},
                                       {"posZ", AnySpelling(200, 5)},
                                       {"rotX", Varied() && OneIn(4) ? AnySpelling(30, 2) : "0"},
                                       {"rotY", Varied() && OneIn(4) ? AnySpelling(30, 2) : "0"},
                                       {"rotZ", AnySpelling(360, 4)}});
}

void Generator::Spawnpoint(Attributes& attributes) {
  // As a race saves them, with a vehicle, which has no counterpart; or a deathmatch's, with a
  // skin, some of older maps with their angle as rot.
  const bool race = !Varied() || OneIn(4);
  attributes = {
      {"id", Varied() ? TrickyId("spawnpoint") : "spawnpoint (" + std::to_string(++serial_) + ")"}};
  if (race) {
    attributes.insert(attributes.end(),
                      {{"vehicle", AnyInteger(400, 611)}, {"paintjob", "3"}, {"upgrades", ""}});
  } else {
    attributes.emplace_back("skin", AnyInteger(0, 311));
  }
  attributes.insert(attributes.end(),
                    {{"interior", Varied() && OneIn(3) ? AnyInteger(0, 20) : "0"},
                     {"dimension", Varied() && OneIn(3) ? AnyInteger(0, 100) : "0"},
                     {"posX", AnySpelling(3000, 5)},
                     {"posY", AnySpelling(3000, 5)},
                     {"posZ", AnySpelling(200, 5)}});
  if (!race && OneIn(3)) {
    attributes.emplace_back("rot", AnySpelling(360, 4));
  } else {
    attributes.insert(attributes.end(),
                      {{"rotX", "0"}, {"rotY", "0"}, {"rotZ", AnySpelling(360, 4)}});
  }
}

void Generator::Other(Attributes& attributes) {
  attributes = {
      {"id", "other (" + std::to_string(++serial_) + ")"},
      {"posX", Decimal(3000, 4)},
      {"posY", Decimal(3000, 4)},
      {"posZ", Decimal(200, 4)},
  };
}

void Generator::Write(std::string& map, std::string_view name, Attributes& attributes) {
  if (Varied()) {
    // Leave out attributes that have a default, put in unknown ones, change the order.
    static constexpr std::array<std::string_view, 6> kKept = {"id",   "model", "posX",
                                                              "posY", "posZ",  "radius"};
    std::erase_if(attributes, [&](const auto& attribute) {
      return std::find(kKept.begin(), kKept.end(), attribute.first) == kKept.end() && OneIn(5);
    });
    if (OneIn(4)) attributes.emplace_back("edf:parent", "group (1)");
    if (OneIn(3)) std::shuffle(attributes.begin(), attributes.end(), random_);
  }
  map += "    <";
  map += name;
  for (const auto& [attribute, value] : attributes) {
    map += ' ';
    map += attribute;
    map += "=\"";
    AppendXmlAttributeText(map, value);
    map += '"';
  }
  if (Varied() && OneIn(2)) {
    map += "/>\r\n";
  } else {
    map += "></";
    map += name;
    map += ">\r\n";
  }
}

void Generator::Element(std::string& map) {
  Attributes attributes;
  const unsigned roll = Below(100);
  const unsigned objects = Varied() ? 55 : 82;
  const unsigned removals = objects + (Varied() ? 15 : 8);
  const unsigned vehicles = removals + (Varied() ? 20 : 5);
  if (roll < objects) {
    Object(attributes);
    Write(map, "object", attributes);
  } else if (roll < removals) {
    RemoveWorldObject(attributes);
    Write(map, "removeWorldObject", attributes);
  } else if (roll < vehicles) {
    Vehicle(attributes);
    Write(map, "vehicle", attributes);
  } else if (roll < vehicles + 2) {
    Pickup(attributes);
    Write(map, "pickup", attributes);
  } else if (roll < vehicles + 3) {
    Ped(attributes);
    Write(map, "ped", attributes);
  } else if (roll < vehicles + 4) {
    Spawnpoint(attributes);
    Write(map, "spawnpoint", attributes);
  } else {
    Other(attributes);
    Write(map, Pick(kOtherKinds), attributes);
  }
}

}  // namespace

std::string MakeEditorMap(std::size_t bytes, EditorMapVariety variety, std::uint32_t seed) {
  Generator generator(variety, seed);
  std::string map = "<map edf:definitions=\"editor_main\">\r\n";
  map.reserve(bytes + 1024);
  while (map.size() < bytes) generator.Element(map);
  map += "</map>\r\n";
  return map;
}

}  // namespace zerft::bench
